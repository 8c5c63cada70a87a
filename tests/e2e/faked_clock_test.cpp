// A hunt on one faked clock that the program and the simulator share (libfaketime, one
// timestamp file holding "+SECONDS", Europe/Berlin): the foxes are prepared on an
// evening by a program that then ends, the clock jumps to the next morning while the
// simulator's foxes run on, and a program started again checks them. Across autumn's
// change of summer time the foxes' clocks are an hour ahead, said as an hour and never
// taken as a rate, until "Uhr stellen"; across the end of a 30-day month a fox that counts
// the 31st reads "Tag 31 statt 1" on the 1st, and what follows for its start is said.
#include "hunt/hunt.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSaveFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <cmath>
#include <cstdio>

#include "hunt/fox_on_cable.h"
#include "hunt/fox_rate.h"
#include "hunt/hunt_schedule.h"
#include "program_fixture.h"
#include "ui/texts/hunt_text.h"
#include "ui/windows/fuchsjagd.h"

// libfaketime cannot start a program built with AddressSanitizer (its first clock read
// comes from inside the sanitizer's own start): the sanitizers' build leaves this test to
// the plain one, and runs the units it drives on made-up moments instead.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMRELO_FAKED_CLOCK_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TAMRELO_FAKED_CLOCK_UNDER_ASAN)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;
using hunt::FoxRow;

constexpr char kZone[] = "Europe/Berlin";
// The variables that make this binary the program on the faked clock: the simulator's
// port (the name the hunt's killed-program tests use, so that the data folder is the
// one given), the scenario and the step.
constexpr char kPortVariable[] = "TAMRELO_HUNT_CHILD_PORT";
constexpr char kScenarioVariable[] = "TAMRELO_FAKED_SCENARIO";
constexpr char kStepVariable[] = "TAMRELO_FAKED_STEP";
// Where the program started again keeps a picture of the hunt window after its check;
// set from outside to look at it.
constexpr char kScreenshotVariable[] = "TAMRELO_SCREENSHOT_DIR";
constexpr auto kStepTimeout = 20s;
constexpr auto kChildTimeout = 120s;
// The faked clock's file is read again after this long at most (FAKETIME_CACHE_DURATION):
// the simulator sees a jump within it.
constexpr int kFakedClockCacheSeconds = 1;
// The offset found on a line to the simulator, on a loaded machine.
constexpr double kOffsetToleranceMs = 150;
constexpr int kHourS = 3600;

// What is done, and when, in Europe/Berlin.
struct Scenario {
  std::string name;
  QDateTime prepareAt;
  QDateTime checkAt;
  std::string values;  // the main window's eight fields
  int foxes;
};

QDateTime berlin(int year, int month, int day, int hour) {
  return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone(kZone));
}

const Scenario kAutumnChange{"AutumnChange", berlin(2026, 10, 24, 20), berlin(2026, 10, 25, 9),
                             "25 10 0 0 1 2 60 10", 2};
const Scenario kMonthsEnd{"MonthsEnd", berlin(2026, 4, 30, 20), berlin(2026, 5, 1, 9),
                          "1 10 0 0 1 1 60 10", 1};

// A line on standard output, for the test that started this program.
void say(const QByteArray& line) {
  std::fputs(("faked-child: " + line + "\n").constData(), stdout);
  std::fflush(stdout);
}

// The program on the faked clock, started by FakedClockHuntTest; not run alone.
class FakedClockProgram : public ProgramTest {
 protected:
  ui::TForm4* form4() const { return program->Form4(); }
  hunt::Hunt* hunt() const { return program->Hunt(); }
  const FoxRow& row(int fox) const { return hunt()->record().rows.at(fox - 1); }
  QString cell(int fox, ui::HuntColumn column) const {
    return form4()->FoxTable->model()->index(fox - 1, static_cast<int>(column)).data().toString();
  }
  hunt::FoxCourse course(int fox) const {
    return hunt::foxCourse(fox, hunt()->record().runs,
                           hunt::recordEnd(hunt()->record(), program->Session()->now()));
  }

  void openHunt() {
    choosePort(qEnvironmentVariable(kPortVariable));
    ASSERT_TRUE(portOpen());
    form1()->Fuchsjagd1->trigger();
    ASSERT_TRUE(form4()->isVisible());
    ASSERT_TRUE(hunt()->begun());
    form4()->setConfirm([](const QString&) { return true; });
  }
  // Clicks `button` and waits for a new run on fox `fox` to finish.
  void runStep(QPushButton* button, int fox) {
    const std::size_t before = hunt()->record().runs.size();
    button->click();
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto& runs = hunt()->record().runs;
          return !hunt()->running() && runs.size() == before + 1 && runs.back().finished();
        },
        kStepTimeout));
    ASSERT_EQ(hunt()->record().runs.back().fox, fox);
  }
  // Asks the starter to plug in the next fox, and waits for fox `fox` of this hunt, or a
  // fox none of the hunt's (one never prepared), on the cable.
  void plugInNext(std::optional<int> fox) {
    say("next");
    ASSERT_TRUE(waitUntil(
        [&] {
          return hunt()->connected().kind == hunt::ConnectedFox::Kind::Fox &&
                 hunt::huntFoxOnCable(hunt()->record(), hunt()->cable()) == fox;
        },
        kStepTimeout));
  }
  void screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable(kScreenshotVariable);
    if (folder.isEmpty()) return;
    form4()->repaint();
    EXPECT_TRUE(form4()->grab().save(QDir(folder).filePath(name)));
  }

  void prepareEvening(const Scenario& s);
  void checkAfterAutumnsChange();
  void checkAfterMonthsEnd();
};

void FakedClockProgram::prepareEvening(const Scenario& s) {
  enterConfiguration(s.values);
  openHunt();
  const QString plan = form4()->Label1->text();
  if (s.name == kAutumnChange.name) {
    EXPECT_TRUE(plan.contains("Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen"))
        << plan.toStdString();
  } else {
    EXPECT_TRUE(plan.contains("Vor dem Start endet ein Monat: die Füchse am Starttag prüfen"))
        << plan.toStdString();
  }
  for (int fox = 1; fox <= s.foxes; ++fox) {
    if (fox > 1) plugInNext(std::nullopt);
    form4()->selectFox(fox);
    runStep(form4()->Button1, fox);
    EXPECT_EQ(row(fox).state, FoxRow::State::Prepared) << fox;
  }
  screenshot(s.name == kAutumnChange.name ? QStringLiteral("saturday-prepared.png")
                                          : QStringLiteral("month-end-prepared.png"));
}

void FakedClockProgram::checkAfterAutumnsChange() {
  openHunt();
  // Start and now lie in winter time both: nothing more to heed.
  EXPECT_FALSE(form4()->Label1->text().contains("umgestellt")) << form4()->Label1->text().toStdString();
  // Fox 2, still on the cable, was set on Saturday in summer time: an hour ahead as both
  // clocks show it, its crystal's own offset apart.
  ASSERT_TRUE(waitUntil([&] { return hunt::huntFoxOnCable(hunt()->record(), hunt()->cable()) == 2; },
                        kStepTimeout));
  runStep(form4()->Button2, 2);
  ASSERT_TRUE(row(2).clockNow);
  EXPECT_EQ(row(2).clockNow->wallShiftS, kHourS);
  EXPECT_LT(std::abs(row(2).clockNow->offsetMs), kOffsetToleranceMs);
  EXPECT_EQ(row(2).state, FoxRow::State::Failed);
  const QString after = cell(2, ui::HuntColumn::ClockAfter);
  EXPECT_TRUE(after.startsWith("+1 h 0,") && after.endsWith(" (Zeitumstellung)"))
      << after.toStdString();
  // The hour is no rate: the night's Gang is the crystal's, a few tenths a day at most.
  const hunt::FoxCourse overnight = course(2);
  ASSERT_TRUE(overnight.rate);
  EXPECT_LT(std::abs(overnight.rate->ppm * hunt::kSecondsPerDayPerPpm), 1.0)
      << cell(2, ui::HuntColumn::Rate).toStdString();
  ASSERT_TRUE(overnight.atEnd);
  EXPECT_EQ(overnight.atEnd->wallShiftS, kHourS);
  EXPECT_TRUE(cell(2, ui::HuntColumn::AtEnd).startsWith("+1 h 0,")) << cell(2, ui::HuntColumn::AtEnd).toStdString();

  // "Uhr stellen": the hour it had gone is said as such, and is gone; the night's Gang
  // stays. (The row keeps the state its check left until it is checked again.)
  runStep(form4()->Button7, 2);
  ASSERT_TRUE(row(2).clockBefore);
  EXPECT_EQ(row(2).clockBefore->wallShiftS, kHourS);
  EXPECT_TRUE(cell(2, ui::HuntColumn::ClockBefore).startsWith("+1 h 0,"))
      << cell(2, ui::HuntColumn::ClockBefore).toStdString();
  EXPECT_EQ(cell(2, ui::HuntColumn::ClockAfter), "geprüft");
  const hunt::FoxCourse setAgain = course(2);
  ASSERT_TRUE(setAgain.atEnd);
  EXPECT_EQ(setAgain.atEnd->wallShiftS, 0);
  EXPECT_LT(std::abs(setAgain.atEnd->wallOffsetMs()), 1000.0)
      << cell(2, ui::HuntColumn::AtEnd).toStdString();
  // Fox 1, never set since Saturday, is an hour ahead too.
  plugInNext(1);
  runStep(form4()->Button2, 1);
  EXPECT_EQ(row(1).state, FoxRow::State::Failed);
  ASSERT_TRUE(row(1).clockNow);
  EXPECT_EQ(row(1).clockNow->wallShiftS, kHourS);
  EXPECT_TRUE(form4()->EndLabel->text().startsWith("Fuchs 1 ist am Ende +1 h 0,"))
      << form4()->EndLabel->text().toStdString();
  screenshot(QStringLiteral("sunday-check.png"));
}

void FakedClockProgram::checkAfterMonthsEnd() {
  openHunt();
  ASSERT_TRUE(waitUntil([&] { return hunt::huntFoxOnCable(hunt()->record(), hunt()->cable()) == 1; },
                        kStepTimeout));
  runStep(form4()->Button2, 1);
  // The simulator's fox counts every month to the 31st: on the 1st of May it reads the
  // 31st, and reaches its start day, the 1st, a day late.
  EXPECT_EQ(row(1).state, FoxRow::State::Failed);
  ASSERT_TRUE(row(1).clockNow);
  EXPECT_EQ(row(1).clockNow->dayOff, (clock::DayOff{31, QDate(2026, 5, 1)}));
  EXPECT_LT(std::abs(row(1).clockNow->offsetMs), kOffsetToleranceMs);
  EXPECT_EQ(cell(1, ui::HuntColumn::ClockAfter), "Tag 31 statt 1 – startet einen Tag zu spät");
  screenshot(QStringLiteral("month-end-check.png"));
}

TEST_F(FakedClockProgram, DISABLED_Step) {
  const QString scenario = qEnvironmentVariable(kScenarioVariable);
  const Scenario& s = scenario == QString::fromStdString(kAutumnChange.name) ? kAutumnChange
                                                                             : kMonthsEnd;
  const QString step = qEnvironmentVariable(kStepVariable);
  if (step == QLatin1String("prepare")) {
    prepareEvening(s);
  } else if (s.name == kAutumnChange.name) {
    checkAfterAutumnsChange();
  } else {
    checkAfterMonthsEnd();
  }
  say("done");
}

class FakedClockHuntTest : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    if (QString::fromLatin1(TAMRELO_FAKETIME_LIBRARY).isEmpty()) {
      GTEST_SKIP() << "libfaketime is not installed (scripts/deps installs it)";
    }
    if (kUnderAddressSanitizer) GTEST_SKIP() << "libfaketime does not start under AddressSanitizer";
    ASSERT_TRUE(data.isValid());
    stampFile = data.filePath(QStringLiteral("faked-clock"));
  }

  // The faked clock of every process started from now on reads `at`, and runs on.
  void setClock(const QDateTime& at) {
    const qint64 offset = at.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();
    QSaveFile file(stampFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::number(offset).prepend(offset >= 0 ? "+" : ""));
    ASSERT_TRUE(file.commit());
  }

  QProcessEnvironment faked() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QString::fromLatin1(TAMRELO_FAKETIME_LIBRARY));
    environment.insert("FAKETIME_TIMESTAMP_FILE", stampFile);
    environment.insert("FAKETIME_CACHE_DURATION", QString::number(kFakedClockCacheSeconds));
    environment.insert("TZ", QString::fromLatin1(kZone));
    return environment;
  }

  // Runs this binary as the program on the faked clock, doing `step`; plugs in the next
  // fox when it asks. Whether it ended passing.
  bool runProgram(const QString& step) {
    QProcessEnvironment environment = faked();
    environment.insert(kPortVariable, sim.portPath());
    environment.insert(kScenarioVariable, QString::fromStdString(GetParam().name));
    environment.insert(kStepVariable, step);
    environment.insert("XDG_DATA_HOME", data.path());
    environment.insert("HOME", data.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=FakedClockProgram.DISABLED_Step"});
    if (!child.waitForStarted()) return false;
    QByteArray said;
    qsizetype taken = 0;
    const bool ended = waitUntil(
        [&] {
          said += child.readAll();
          for (qsizetype at; (at = said.indexOf("faked-child: next", taken)) >= 0;) {
            taken = at + 1;
            sim.next();
          }
          return child.state() == QProcess::NotRunning;
        },
        kChildTimeout);
    if (!ended) child.kill();
    child.waitForFinished();
    said += child.readAll();
    const bool passed = ended && child.exitStatus() == QProcess::NormalExit &&
                        child.exitCode() == 0 && said.contains("faked-child: done");
    if (!passed) ADD_FAILURE() << step.toStdString() << ":\n" << said.toStdString();
    return passed;
  }

  QTemporaryDir data;
  QString stampFile;
  SimProcess sim;
};

TEST_P(FakedClockHuntTest, PreparedOnTheEveningCheckedTheNextMorning) {
  const Scenario& s = GetParam();
  setClock(s.prepareAt);
  sim.setEnvironment(faked());
  QStringList foxes{"--away", "300"};
  for (int fox = 1; fox <= s.foxes; ++fox) foxes << "--fox" << "";
  ASSERT_TRUE(sim.start(foxes)) << sim.error().toStdString();
  ASSERT_TRUE(runProgram(QStringLiteral("prepare")));
  // The program has ended; the simulator's foxes run on across the night.
  setClock(s.checkAt);
  test::runFor(std::chrono::seconds(2 * kFakedClockCacheSeconds));
  ASSERT_TRUE(runProgram(QStringLiteral("check")));
}

INSTANTIATE_TEST_SUITE_P(Nights, FakedClockHuntTest, ::testing::Values(kAutumnChange, kMonthsEnd),
                         [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::e2e
