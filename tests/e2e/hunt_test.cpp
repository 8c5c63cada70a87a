// The hunt window against tamrelo-sim playing a hunt's foxes one after another: each fox
// prepared ends with its own identifier and the clock offset it had, a faulty fox ends
// "Fehler" naming why, "Fuchs prüfen" says how far a clock has gone, the record survives
// a killed program, and the export writes every row.
#include "hunt/hunt.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "hunt/fox_rate.h"
#include "hunt/hunt_record_file.h"
#include "hunt/hunt_schedule.h"
#include "program_fixture.h"
#include "ui/texts/fox_rate_text.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"
#include "ui/windows/fuchsjagd.h"
#include "ui/windows/hunt_export.h"

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;
using hunt::FoxRow;

// Finding the offset (2 s at most), the clock set on the next second and its check, the
// configuration's store wait and up to two read-backs, and room for a loaded machine.
constexpr auto kStepTimeout = 20s;
// The offset found before setting is good to a tenth of a second; the simulator starts
// each fox's clock within a few milliseconds of what it was told.
constexpr double kOffsetToleranceMs = 150;

// The environment variables that make this binary the program that is killed: the port,
// and "check" to be killed during a "Fuchs prüfen" after the prepare, "setclock" during an
// "Uhr stellen".
constexpr char kChildVariable[] = "TAMRELO_HUNT_CHILD_PORT";
constexpr char kChildStepVariable[] = "TAMRELO_HUNT_CHILD_STEP";
// Where the killed program keeps a copy of its record as it was before the check or the
// clock set.
constexpr char kRecordBeforeCheck[] = "record-before-check.json";

class HuntTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data.isValid());
    // The program's records go into a folder of the test's own, never the user's.
    previousDataHome = qgetenv("XDG_DATA_HOME");
    // The killed program takes the folder its starter gave it.
    if (!qEnvironmentVariableIsSet(kChildVariable)) {
      qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    }
    ProgramTest::SetUp();
  }
  void TearDown() override {
    ProgramTest::TearDown();
    qputenv("XDG_DATA_HOME", previousDataHome);
  }

  ui::TForm4* form4() const { return program->Form4(); }
  hunt::Hunt* hunt() const { return program->Hunt(); }
  const FoxRow& row(int fox) const { return hunt()->record().rows.at(fox - 1); }
  QString cell(int fox, ui::HuntColumn column) const {
    return form4()->FoxTable->model()->index(fox - 1, static_cast<int>(column)).data().toString();
  }

  // Opens the hunt window. A question before a step is answered "Ja" and kept in
  // `questions`, unless a test answers it itself.
  void openHuntWindow() {
    form1()->Fuchsjagd1->trigger();
    form4()->setConfirm([this](const QString& question) {
      questions << question;
      return true;
    });
  }

  // Starts the foxes, types the hunt's values and opens the hunt window on their port.
  void startHunt(const QStringList& foxes, const std::string& values) {
    QStringList arguments{"--away", "300"};
    for (const QString& fox : foxes) arguments << "--fox" << fox;
    ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
    choosePort(sim.portPath());
    ASSERT_TRUE(portOpen());
    enterConfiguration(values);
    openHuntWindow();
    ASSERT_TRUE(form4()->isVisible());
    ASSERT_TRUE(hunt()->begun());
  }

  // Clicks `button` and waits for the step to end on row `fox`.
  bool runStep(QPushButton* button, int fox) {
    button->click();
    return waitUntil(
        [&] {
          return !hunt()->running() && row(fox).state != FoxRow::State::Open &&
                 row(fox).state != FoxRow::State::Running;
        },
        kStepTimeout);
  }

  // The killed program's steps of the rates test.
  void prepareWaitAndCheckBoth();
  // "Fuchs prüfen" on the fox on the cable, fox `fox`, to its end.
  void checkConnected(int fox);
  // A line on standard output, for the program that started this one.
  static void say(const char* line);

  QTemporaryDir data;
  QByteArray previousDataHome;
  SimProcess sim;
  QStringList questions;
};

TEST_F(HuntTest, ThreeFoxesInARowEndPreparedWithTheirIdentifiersAndTheOffsetsTheyHad) {
  const double offsetsMs[] = {2300, -700, 40};
  startHunt(
      {"offset=2300,config=5:10:0:0:2:5:60:100", "offset=-700", "offset=40,config=9:9:9:9:9:9:9:9"},
      "28 15 30 0 1 3 90 100");
  for (int fox = 1; fox <= 3; ++fox) {
    SCOPED_TRACE(fox);
    ASSERT_TRUE(sim.waitForPluggedIn(fox));
    // The selection has moved on to the fox's row by itself.
    ASSERT_EQ(form4()->selectedFox(), fox);
    ASSERT_TRUE(runStep(form4()->Button1, fox));
    EXPECT_EQ(row(fox).state, FoxRow::State::Prepared)
        << cell(fox, ui::HuntColumn::ClockBefore).toStdString() << " / "
        << cell(fox, ui::HuntColumn::ClockAfter).toStdString() << " / "
        << cell(fox, ui::HuntColumn::Configuration).toStdString();
    ASSERT_TRUE(row(fox).clockBefore);
    EXPECT_NEAR(row(fox).clockBefore->offsetMs, offsetsMs[fox - 1], kOffsetToleranceMs);
    EXPECT_EQ(cell(fox, ui::HuntColumn::State), "vorbereitet");
    EXPECT_EQ(cell(fox, ui::HuntColumn::ClockAfter), "geprüft");
    EXPECT_EQ(cell(fox, ui::HuntColumn::Configuration), "geprüft");
    EXPECT_EQ(cell(fox, ui::HuntColumn::ClockBefore),
              ui::signedTenthsText(row(fox).clockBefore->offsetMs));
    if (fox < 3) sim.next();
  }
  EXPECT_TRUE(cell(1, ui::HuntColumn::ClockBefore).startsWith("+2,"));
  EXPECT_TRUE(cell(2, ui::HuntColumn::ClockBefore).startsWith("−0,"));
  // None of them was one of ours: each was asked about before it became one.
  EXPECT_EQ(questions,
            (QStringList{"Am Kabel ist ein Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, "
                         "10:00:00). Als Fuchs 1 vorbereiten?",
                         "Am Kabel ist ein Fuchs ab Werk. Als Fuchs 2 vorbereiten?",
                         "Am Kabel ist ein Fuchs mit Kennung 9, nicht aus dieser Jagd. Als Fuchs 3 "
                         "vorbereiten?"}));

  // Each fox holds its own identifier: "Fuchs prüfen" puts fox 2's result into row 2,
  // whichever row is selected.
  // Pulled, the line says so once the watch hears the silence; plugged in, it names the
  // identifier fox 2 now holds.
  sim.pull();
  ASSERT_TRUE(sim.waitForPulled(3));
  ASSERT_TRUE(
      waitUntil([&] { return form4()->Label2->text() == "Kein Fuchs angeschlossen"; }, 10s))
      << form4()->Label2->text().toStdString();
  sim.plug(2);
  ASSERT_TRUE(sim.waitForPluggedIn(2));
  ASSERT_TRUE(waitUntil([&] { return form4()->Label2->text() == "Fuchs 2 angeschlossen"; }, 10s))
      << form4()->Label2->text().toStdString();
  form4()->selectFox(3);
  form4()->Button2->click();
  ASSERT_TRUE(waitUntil(
      [&] { return !hunt()->running() && row(2).state == FoxRow::State::Checked; }, kStepTimeout))
      << cell(2, ui::HuntColumn::State).toStdString();
  EXPECT_EQ(row(3).state, FoxRow::State::Prepared);
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

  // Preparing a done fox again is asked first; "Nein" leaves it as it is.
  QStringList asked;
  form4()->setConfirm([&](const QString& question) {
    asked << question;
    return false;
  });
  form4()->selectFox(2);
  form4()->Button1->click();
  // The question comes once the cable has been read: it names the fox on it too.
  ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); }, 5s));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].startsWith("Fuchs 2 ist schon geprüft (")) << asked[0].toStdString();
  EXPECT_TRUE(asked[0].endsWith("Noch einmal?\nAm Kabel ist Fuchs 2.")) << asked[0].toStdString();
  EXPECT_FALSE(hunt()->running());
}

TEST_F(HuntTest, WithTheBoxTickedEachFoxPluggedInIsPreparedAtOnceButNoneTwice) {
  // Long enough away that the watch hears the silence between two foxes.
  ASSERT_TRUE(sim.start({"--away", "3000", "--fox", "offset=900", "--fox", "offset=-1500"}))
      << sim.error().toStdString();
  enterConfiguration("28 15 30 0 1 2 90 100");
  openHuntWindow();
  ASSERT_TRUE(hunt()->begun());
  form4()->CheckBox1->setChecked(true);
  choosePort(sim.portPath());  // fox 1 answers on a port that just opened
  const auto prepared = [&](int fox) {
    return waitUntil(
        [&] { return !hunt()->running() && row(fox).state == FoxRow::State::Prepared; },
        kStepTimeout);
  };
  ASSERT_TRUE(prepared(1)) << cell(1, ui::HuntColumn::State).toStdString();
  EXPECT_EQ(form4()->selectedFox(), 2);

  sim.next();
  ASSERT_TRUE(sim.waitForPluggedIn(2));
  ASSERT_TRUE(prepared(2)) << cell(2, ui::HuntColumn::State).toStdString();
  ASSERT_TRUE(row(2).clockBefore);
  EXPECT_NEAR(row(2).clockBefore->offsetMs, -1500, kOffsetToleranceMs);

  // Every fox is done: fox 1 plugged in again is left as it is.
  const QDateTime fox2Done = *row(2).doneAt;
  const QDateTime fox1Done = *row(1).doneAt;
  sim.plug(1);
  ASSERT_TRUE(sim.waitForPluggedIn(1));
  ASSERT_TRUE(waitUntil([&] { return form4()->Label2->text() == "Fuchs 1 angeschlossen"; }, 10s))
      << form4()->Label2->text().toStdString();
  test::runFor(1s);
  EXPECT_FALSE(hunt()->running());
  EXPECT_EQ(*row(1).doneAt, fox1Done);
  EXPECT_EQ(*row(2).doneAt, fox2Done);
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// Fox 1 prepared, then plugged in again instead of the next one: the ticked box leaves
// it alone, although row 2 is selected and open, and the window says so.
TEST_F(HuntTest, ADoneFoxPluggedInAgainWithTheBoxTickedGetsNoFrame) {
  ASSERT_TRUE(sim.start({"--away", "3000", "--fox", "offset=900", "--fox", "offset=-1500"}))
      << sim.error().toStdString();
  enterConfiguration("28 15 30 0 1 3 90 100");
  openHuntWindow();
  ASSERT_TRUE(hunt()->begun());
  form4()->CheckBox1->setChecked(true);
  choosePort(sim.portPath());
  ASSERT_TRUE(waitUntil(
      [&] { return !hunt()->running() && row(1).state == FoxRow::State::Prepared; }, kStepTimeout))
      << cell(1, ui::HuntColumn::State).toStdString();
  ASSERT_EQ(form4()->selectedFox(), 2);
  const hunt::HuntRecord before = hunt()->record();

  QSignalSpy steps(hunt(), &hunt::Hunt::runningChanged);
  QSignalSpy clockReadBacks(program->Session(), &session::Session::clockChecked);
  QSignalSpy configurationReadBacks(program->Session(), &session::Session::configurationChecked);
  sim.pull();
  ASSERT_TRUE(waitUntil([&] { return form4()->Label2->text() == "Kein Fuchs angeschlossen"; }, 10s))
      << form4()->Label2->text().toStdString();
  sim.plug(1);
  ASSERT_TRUE(sim.waitForPluggedIn(1));
  ASSERT_TRUE(waitUntil([&] { return form4()->Label5->text() == "Fuchs 1 ist schon vorbereitet"; }, 10s))
      << form4()->Label5->text().toStdString();
  EXPECT_TRUE(form4()->Label5->isVisible());
  test::runFor(1500ms);
  EXPECT_TRUE(steps.isEmpty()) << "no step ran";
  EXPECT_TRUE(clockReadBacks.isEmpty()) << "no clock set went out";
  EXPECT_TRUE(configurationReadBacks.isEmpty()) << "no configuration went out";
  EXPECT_EQ(hunt()->record(), before);
  EXPECT_EQ(form4()->Label2->text(), "Fuchs 1 angeschlossen");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form4()->Label5)->text(QAccessible::Name),
            "Fuchs 1 ist schon vorbereitet");
  // Pulled, the line no longer says so.
  sim.pull();
  EXPECT_TRUE(waitUntil([&] { return form4()->Label5->text().isEmpty(); }, 10s))
      << form4()->Label5->text().toStdString();
  EXPECT_FALSE(form4()->Label5->isVisible());
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// Fox 4 failed (it stores its transmit time wrong) and stays on the cable while the
// selection moves on: "Fuchs vorbereiten" on row 5 asks first, naming both.
TEST_F(HuntTest, AFailedFoxStillOnTheCableIsAskedAboutBeforeItBecomesTheNextOne) {
  startHunt({"fault=store-wrong=90:60"}, "28 15 30 0 1 5 90 100");
  form4()->selectFox(4);
  ASSERT_TRUE(runStep(form4()->Button1, 4));
  ASSERT_EQ(row(4).state, FoxRow::State::Failed);
  ASSERT_EQ(form4()->selectedFox(), 5);
  QStringList asked;
  form4()->setConfirm([&](const QString& question) {
    asked << question;
    return false;
  });
  form4()->Button1->click();
  ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty(); }, 5s));
  EXPECT_EQ(asked, QStringList{"Am Kabel ist Fuchs 4 (Fehler). Als Fuchs 5 vorbereiten?"});
  test::runFor(500ms);
  EXPECT_FALSE(hunt()->running());
  EXPECT_EQ(row(5).state, FoxRow::State::Open);
  EXPECT_EQ(form4()->Label2->text(), "Fuchs 4 angeschlossen");
}

// "Uhr stellen" with row 1 selected and the hunt's fox 3 on the cable: the set goes into
// row 3, which was never prepared and stays "offen"; a fox of another hunt, whether its
// identifier lies within 1..5 or not, gets no clock set, and the line says so.
TEST_F(HuntTest, UhrStellenSetsTheClockOfTheFoxOnTheCableInItsOwnRow) {
  startHunt({"offset=1500,config=28:15:30:0:3:5:90:100", "config=28:15:30:0:7:9:90:100",
             "offset=900,config=1:15:0:0:3:5:60:100"},
            "28 15 30 0 1 5 90 100");
  EXPECT_EQ(form4()->Button7->text(), "&Uhr stellen");
  EXPECT_EQ(form4()->Button7->objectName(), "Button7");
  form4()->selectFox(1);
  const hunt::HuntRecord before = hunt()->record();
  form4()->Button7->click();
  ASSERT_TRUE(hunt()->running());
  EXPECT_FALSE(form4()->Button7->isEnabled()) << "while the step runs";
  EXPECT_FALSE(form4()->Button1->isEnabled());
  ASSERT_TRUE(waitUntil([&] { return !hunt()->running(); }, kStepTimeout));
  EXPECT_TRUE(form4()->Button7->isEnabled());
  EXPECT_EQ(row(1), before.rows.at(0)) << "not the selected row";
  EXPECT_EQ(row(3).lastRun, FoxRow::Run::SetClock);
  ASSERT_TRUE(row(3).clockBefore);
  EXPECT_NEAR(row(3).clockBefore->offsetMs, 1500, kOffsetToleranceMs);
  EXPECT_EQ(cell(3, ui::HuntColumn::State), "offen");
  EXPECT_EQ(cell(3, ui::HuntColumn::ClockBefore), ui::signedTenthsText(row(3).clockBefore->offsetMs));
  EXPECT_EQ(cell(3, ui::HuntColumn::ClockAfter), "geprüft");
  EXPECT_FALSE(cell(3, ui::HuntColumn::Time).isEmpty());
  EXPECT_TRUE(form4()->Label5->isHidden()) << form4()->Label5->text().toStdString();
  const QString tip = form4()
                          ->FoxTable->model()
                          ->index(2, static_cast<int>(ui::HuntColumn::State))
                          .data(Qt::ToolTipRole)
                          .toString();
  EXPECT_TRUE(tip.endsWith("Uhr stellen: gestellt")) << tip.toStdString();

  const auto setsNoClock = [&](int simFox, const QString& line) {
    SCOPED_TRACE(simFox);
    sim.next();
    ASSERT_TRUE(sim.waitForPluggedIn(simFox));
    const hunt::HuntRecord was = hunt()->record();
    form4()->Button7->click();
    ASSERT_TRUE(waitUntil([&] { return !hunt()->running() && !form4()->Label5->text().isEmpty(); },
                          kStepTimeout));
    EXPECT_EQ(form4()->Label5->text(), line);
    EXPECT_EQ(hunt()->record(), was);
  };
  setsNoClock(2, "Uhr stellen: Kennung 7 gehört nicht zu dieser Jagd (1–5) – keine Uhr gestellt, "
                 "keine Zeile geändert");
  setsNoClock(3, "Uhr stellen: Fuchs mit Kennung 3 einer anderen Jagd (Start Tag 1, 15:00:00) – keine "
                 "Uhr gestellt, keine Zeile geändert");
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

struct UnnamedFox {
  std::string name;
  QStringList sim;
  QString line;
};

class HuntCheckOfAnUnnamedFox : public HuntTest, public ::testing::WithParamInterface<UnnamedFox> {};

// "Fuchs prüfen" on a fox it cannot name, with row 2 selected and checked before: no row
// changes, and the window's line says what was found.
TEST_P(HuntCheckOfAnUnnamedFox, ChangesNoRowAndSaysWhatWasFound) {
  const UnnamedFox& c = GetParam();
  QStringList arguments{"--away", "300"};
  arguments << c.sim;
  ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
  choosePort(sim.portPath());
  enterConfiguration("28 15 30 0 1 5 90 100");
  openHuntWindow();
  // Fox 1 of the simulator is fox 2 of the hunt, checked at the start site.
  ASSERT_TRUE(runStep(form4()->Button2, 2));
  ASSERT_EQ(row(2).state, FoxRow::State::Checked) << cell(2, ui::HuntColumn::ClockAfter).toStdString();
  sim.next();
  ASSERT_TRUE(sim.waitForPluggedIn(2));
  form4()->selectFox(2);
  const hunt::HuntRecord before = hunt()->record();
  form4()->Button2->click();
  ASSERT_TRUE(waitUntil([&] { return !hunt()->running() && !form4()->Label5->text().isEmpty(); },
                        kStepTimeout));
  EXPECT_EQ(form4()->Label5->text(), c.line);
  EXPECT_EQ(hunt()->record(), before);
  EXPECT_EQ(cell(2, ui::HuntColumn::State), "geprüft");
}

INSTANTIATE_TEST_SUITE_P(
    Foxes, HuntCheckOfAnUnnamedFox,
    ::testing::Values(
        UnnamedFox{"OtherHunt",
                   {"--fox", "config=28:15:30:0:2:5:90:100", "--fox", "config=28:15:30:0:7:9:90:100"},
                   "Fuchs prüfen: Kennung 7 gehört nicht zu dieser Jagd (1–5) – keine Zeile geändert"},
        UnnamedFox{"Silent",
                   {"--fox", "config=28:15:30:0:2:5:90:100", "--fox", "fault=no-reply"},
                   "Fuchs prüfen: kein Fuchs antwortet – keine Zeile geändert"},
        // Identifier 1 or 2, yet no fox of this hunt: row 2 stays "geprüft", and nothing
        // it held becomes what fox 1 or 2 holds.
        UnnamedFox{"FromTheBox", {"--fox", "config=28:15:30:0:2:5:90:100", "--fox", ""},
                   "Fuchs prüfen: Fuchs ab Werk – keine Zeile geändert"},
        UnnamedFox{"OtherHuntsFox2",
                   {"--fox", "config=28:15:30:0:2:5:90:100", "--fox", "config=5:10:0:0:2:5:60:100"},
                   "Fuchs prüfen: Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, 10:00:00) – "
                   "keine Zeile geändert"}),
    [](const auto& row) { return row.param.name; });

// Noise ahead of every reply: the check cannot read which fox it is, and writes nowhere.
TEST_F(HuntTest, ACheckOfANoisyReplyChangesNoRow) {
  ASSERT_TRUE(sim.start({"--garbage", "64", "--fox", "config=28:15:30:0:2:5:90:100"}))
      << sim.error().toStdString();
  choosePort(sim.portPath());
  enterConfiguration("28 15 30 0 1 5 90 100");
  openHuntWindow();
  const hunt::HuntRecord before = hunt()->record();
  form4()->selectFox(2);
  form4()->Button2->click();
  ASSERT_TRUE(waitUntil([&] { return !hunt()->running() && !form4()->Label5->text().isEmpty(); },
                        kStepTimeout));
  EXPECT_EQ(form4()->Label5->text(), "Fuchs prüfen: Antwort unlesbar – keine Zeile geändert");
  EXPECT_EQ(form4()->Label2->text(), "Fuchs angeschlossen, Antwort unlesbar");
  EXPECT_EQ(hunt()->record(), before);
}

// "Übertragen" in the main window while the hunt's frame for fox 3 is being stored: the
// fox then holds the main window's identifier 1, and row 3 does not say "vorbereitet".
TEST_F(HuntTest, ACrossedUebertragenDoesNotLeaveTheRowVorbereitet) {
  startHunt({""}, "28 15 30 0 1 5 90 100");
  QObject::connect(program->Session(), &session::Session::clockChecked, form1(),
                   [&](const session::ClockCheck&) {
                     QTimer::singleShot(100ms, form1(), [&] { form1()->Button2->click(); });
                   });
  form4()->selectFox(3);
  ASSERT_TRUE(runStep(form4()->Button1, 3));
  EXPECT_EQ(row(3).state, FoxRow::State::Failed);
  EXPECT_EQ(cell(3, ui::HuntColumn::Configuration), "Kennung 1 statt 3");
  ASSERT_TRUE(waitUntil([&] { return form4()->Label2->text() == "Fuchs 1 angeschlossen"; }, 5s))
      << form4()->Label2->text().toStdString();
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(HuntTest, AFoxThatStoresAWrongValueEndsFehlerNamingTheField) {
  startHunt({"fault=store-wrong=90:60"}, "28 15 30 0 1 2 90 100");
  ASSERT_TRUE(runStep(form4()->Button1, 1));
  EXPECT_EQ(row(1).state, FoxRow::State::Failed);
  EXPECT_EQ(row(1).failedStep, FoxRow::Step::Configuration);
  EXPECT_EQ(cell(1, ui::HuntColumn::State), "Fehler");
  EXPECT_EQ(cell(1, ui::HuntColumn::Configuration), "Sendezeit 60 statt 90");
}

TEST_F(HuntTest, ASilentFoxEndsFehlerWithNoReply) {
  startHunt({"fault=no-reply"}, "28 15 30 0 1 2 90 100");
  ASSERT_TRUE(runStep(form4()->Button1, 1));
  EXPECT_EQ(row(1).state, FoxRow::State::Failed);
  EXPECT_EQ(cell(1, ui::HuntColumn::State), "Fehler");
  EXPECT_EQ(cell(1, ui::HuntColumn::ClockBefore), "keine Antwort");
  // The selection moves on to the next fox; the failed one comes round again when the
  // others are done.
  EXPECT_EQ(form4()->selectedFox(), 2);
}

TEST_F(HuntTest, CheckingADriftedFoxSaysHowFarItsClockHasGone) {
  // Fox 2 of the hunt, prepared long ago: it holds the hunt's values, its clock 3.4 s ahead.
  startHunt({"offset=3400,config=28:15:30:0:2:2:90:100"}, "28 15 30 0 1 2 90 100");
  ASSERT_TRUE(runStep(form4()->Button2, 2));
  EXPECT_EQ(cell(2, ui::HuntColumn::Configuration), "geprüft");
  ASSERT_TRUE(row(2).clockNow);
  EXPECT_NEAR(row(2).clockNow->offsetMs, 3400, kOffsetToleranceMs);
  EXPECT_EQ(cell(2, ui::HuntColumn::ClockAfter), ui::signedTenthsText(row(2).clockNow->offsetMs));
  EXPECT_TRUE(cell(2, ui::HuntColumn::ClockAfter).startsWith("+3,"))
      << cell(2, ui::HuntColumn::ClockAfter).toStdString();
  EXPECT_NE(row(2).state, FoxRow::State::Checked);
  EXPECT_EQ(row(1).state, FoxRow::State::Open);
}

TEST_F(HuntTest, TheExportWritesEveryRowToCsvAndOnePageOfPdf) {
  startHunt({""}, "28 15 30 0 1 5 90 100");
  ASSERT_TRUE(runStep(form4()->Button1, 1));
  const QString csv = data.filePath("jagd.csv");
  ASSERT_TRUE(form4()->saveRecord(csv, ui::HuntExportFormat::Csv));
  QFile csvFile(csv);
  ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
  const QByteArray csvBytes = csvFile.readAll();
  EXPECT_TRUE(csvBytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
  const QStringList lines = QString::fromUtf8(csvBytes.mid(3)).split("\r\n");
  ASSERT_EQ(lines.size(), 17) << csvBytes.toStdString();
  EXPECT_EQ(lines[0], "Starttag;28");
  EXPECT_EQ(lines[2], "Füchse;5");
  EXPECT_TRUE(lines[5].startsWith("Protokoll angelegt;")) << lines[5].toStdString();
  EXPECT_TRUE(lines[6].startsWith("Start;28.")) << lines[6].toStdString();
  EXPECT_TRUE(lines[7].startsWith("Ende;")) << lines[7].toStdString();
  EXPECT_EQ(lines[8], "Toleranz am Ende (s);0,5");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10],
            "Fuchs;Zustand;Uhr vorher;Uhr danach;Konfiguration;Zeit;Uhr vorher (s);Uhr danach (s);"
            "Gang;Am Ende;Gang (s/Tag);Am Ende (s)");
  // The offset as the table says it, and as a number a spreadsheet reads; no Gang before
  // a check.
  const QStringList fox1 = lines[11].split(';');
  ASSERT_EQ(fox1.size(), 12) << lines[11].toStdString();
  EXPECT_EQ(fox1[1], "vorbereitet");
  ASSERT_TRUE(row(1).clockBefore);
  EXPECT_EQ(fox1[6].toStdString(),
            QString::number(row(1).clockBefore->offsetMs / 1000, 'f', 3).replace('.', ',').toStdString());
  EXPECT_EQ(fox1[7], "0");
  EXPECT_EQ(fox1.mid(8).join(';'), "–;–;;");
  for (int fox = 2; fox <= 5; ++fox) {
    EXPECT_EQ(lines[10 + fox], QString::number(fox) + ";offen;;;;;;;–;–;;");
  }
  EXPECT_EQ(lines[16], "");

  const QString pdf = data.filePath("jagd.pdf");
  ASSERT_TRUE(form4()->saveRecord(pdf, ui::HuntExportFormat::Pdf));
  QFile pdfFile(pdf);
  ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdfFile.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  // A page object is "/Type /Page" (the tree of pages is "/Type /Pages").
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
  EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// The foxes of the rates test: one losing 500 ppm, one gaining 1500 ppm.
constexpr double kSlowPpm = -500;
constexpr double kFastPpm = 1500;
// How long both foxes run after their sets before they are checked. A rate is the
// offset gained since the set over the time since: a set lands within ±3 ms of where it
// is taken to be (fox_rate.h; the simulator on a loaded machine takes the frame 3 to 5 ms
// late), and "Fuchs prüfen" finds an offset to ±8 ms, in fact within about 2 ms of the
// simulator's clock (bench/clock). Measured, the two leave the slow fox up to 4.5 ms off
// in the gcc build and 6.5 ms in the sanitizers' build, whose simulator is slower too.
// 10 % of 500 ppm is 0.05 ms a second: 130 s, and some room. Fox 1, the slow one, is set
// first and checked last, so it runs some 8 s longer than the wait; the fast fox would
// need 45 s.
constexpr auto kRateWait = 150s;

// Not run alone: the program that the killed-program tests start and kill. It prepares
// fox 1 on the port it is given, says so, and waits to be killed; with the step "check" it
// then keeps a copy of its record, begins "Fuchs prüfen" and says so once the check is in
// the record; with "setclock" likewise "Uhr stellen", once its clock-set frame has gone.
TEST_F(HuntTest, DISABLED_ChildPreparesAFoxAndWaitsToBeKilled) {
  const QString port = qEnvironmentVariable(kChildVariable);
  ASSERT_FALSE(port.isEmpty());
  choosePort(port);
  if (qEnvironmentVariable(kChildStepVariable) == QLatin1String("rates")) {
    // Two foxes, a minute each, 100 runs: from two hours ahead to 5 h 20 min ahead.
    const QDateTime start = QDateTime::currentDateTime().addSecs(2 * 3600);
    enterConfiguration(QStringLiteral("%1 %2 0 0 1 2 60 100")
                           .arg(start.date().day())
                           .arg(start.time().hour())
                           .toStdString());
  } else {
    enterConfiguration("28 15 30 0 1 3 90 100");
  }
  openHuntWindow();
  ASSERT_TRUE(runStep(form4()->Button1, 1));
  const QString step = qEnvironmentVariable(kChildStepVariable);
  if (step == QLatin1String("rates")) {
    prepareWaitAndCheckBoth();
  } else if (step == QLatin1String("check") || step == QLatin1String("setclock")) {
    const QString copy = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(kRecordBeforeCheck);
    ASSERT_TRUE(QFile::copy(hunt()->recordPath(), copy));
    (step == QLatin1String("check") ? form4()->Button2 : form4()->Button7)->click();
    // A clock set is killed once its frame has gone, before its read-back.
    const bool setting = step == QLatin1String("setclock");
    ASSERT_TRUE(waitUntil(
        [&] {
          const auto& runs = hunt()->record().runs;
          return hunt()->running() && runs.size() == 2 && (!setting || runs[1].clockSetAt);
        },
        kStepTimeout));
    std::fputs("hunt-child: checking\n", stdout);
    std::fflush(stdout);
  }
  std::fputs(qPrintable(QStringLiteral("hunt-child: %1\n").arg(hunt()->recordPath())), stdout);
  std::fflush(stdout);
  test::runFor(60s);
}

void HuntTest::say(const char* line) {
  std::fputs(line, stdout);
  std::fputs("\n", stdout);
  std::fflush(stdout);
}

void HuntTest::checkConnected(int fox) {
  const std::size_t runs = hunt()->record().runs.size();
  form4()->Button2->click();
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto& all = hunt()->record().runs;
        return !hunt()->running() && all.size() == runs + 1 && all.back().finished();
      },
      kStepTimeout));
  EXPECT_EQ(hunt()->record().runs.back().fox, fox);
  ASSERT_TRUE(row(fox).clockNow);
}

// Fox 1 is prepared; its starter plugs in fox 2 when told, and fox 1 again after fox 2's
// check.
void HuntTest::prepareWaitAndCheckBoth() {
  form4()->setConfirm([](const QString&) { return true; });
  say("hunt-child: fox 1 prepared");
  // Fox 2, fresh from its box, holds no configuration of this hunt.
  ASSERT_TRUE(waitUntil(
      [&] {
        return hunt()->connected().kind == hunt::ConnectedFox::Kind::Fox &&
               !hunt::huntFoxOnCable(hunt()->record(), hunt()->cable());
      },
      kStepTimeout));
  form4()->selectFox(2);
  ASSERT_TRUE(runStep(form4()->Button1, 2));
  ASSERT_EQ(row(2).state, FoxRow::State::Prepared);
  test::runFor(kRateWait);
  checkConnected(2);
  say("hunt-child: fox 2 checked");
  ASSERT_TRUE(waitUntil([&] { return hunt::huntFoxOnCable(hunt()->record(), hunt()->cable()) == 1; },
                        kStepTimeout));
  checkConnected(1);
}

class KilledHuntTest : public HuntTest {
 protected:
  // Starts the whole program in a process of its own on the simulator's port, with this
  // test's data folder, waits until it says `until`, and kills it.
  void startAndKill(const QString& step, const QByteArray& until) {
    startChild(step);
    ASSERT_TRUE(waitForSaid(until));
    killChild();
  }

  void startChild(const QString& step) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), sim.portPath());
    environment.insert(QString::fromLatin1(kChildStepVariable), step);
    environment.insert("XDG_DATA_HOME", data.path());
    environment.insert("HOME", data.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests",
                 "--gtest_filter=HuntTest.DISABLED_ChildPreparesAFoxAndWaitsToBeKilled"});
    ASSERT_TRUE(child.waitForStarted());
  }

  // Whether the child says `what` (or has said it) within `timeout`.
  bool waitForSaid(const QByteArray& what, std::chrono::milliseconds timeout = 30s) {
    const bool came = waitUntil(
        [&] {
          said += child.readAllStandardOutput();
          return said.indexOf(what, taken) >= 0;
        },
        timeout);
    if (came) {
      taken = said.indexOf(what, taken) + what.size();
    } else {
      ADD_FAILURE() << "not said: " << what.toStdString() << "\n"
                    << said.toStdString() << child.readAllStandardError().toStdString();
    }
    return came;
  }

  void killChild() {
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    said += child.readAllStandardOutput();
  }

  // This program, started on the same data folder, opens the hunt window.
  void startAgain() {
    program.reset();
    program = std::make_unique<app::Program>(clock(), startOptions());
    program->Form1()->show();
    openHuntWindow();
    ASSERT_TRUE(hunt()->begun());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
  }

  QProcess child;
  QByteArray said;
  qsizetype taken = 0;  // what was said before this was waited for already
};

TEST_F(KilledHuntTest, AKilledProgramShowsTheHuntAgainWhenStartedAgain) {
  ASSERT_TRUE(sim.start({"--fox", "offset=1200"})) << sim.error().toStdString();
  startAndKill(QString(), "hunt-child: ");
  startAgain();
  ASSERT_EQ(hunt()->record().rows.size(), 3u);
  EXPECT_EQ(hunt()->record().plan, (hunt::HuntPlan{28, 15, 30, 0, 3, 90, 100}));
  EXPECT_EQ(cell(1, ui::HuntColumn::State), "vorbereitet");
  ASSERT_TRUE(row(1).clockBefore);
  EXPECT_NEAR(row(1).clockBefore->offsetMs, 1200, kOffsetToleranceMs);
  EXPECT_EQ(cell(2, ui::HuntColumn::State), "offen");
  EXPECT_TRUE(said.contains(hunt()->recordPath().toUtf8())) << said.toStdString();
}

struct KilledStep {
  std::string name;
  QString step;  // the child's TAMRELO_HUNT_CHILD_STEP
  FoxRow::Run kind;
  QString state;  // fox 1's state cell, naming the step cut off
};

class KilledDuringAStep : public KilledHuntTest, public ::testing::WithParamInterface<KilledStep> {};

TEST_P(KilledDuringAStep, ComesBackWithTheRowsAsTheyWere) {
  const KilledStep& c = GetParam();
  // Each reply a little late, so that the step's clock queries take their time: the kill
  // comes while they run.
  ASSERT_TRUE(sim.start({"--delay", "200", "--fox", "offset=1200"})) << sim.error().toStdString();
  startAndKill(c.step, "hunt-child: checking");
  sim.pull();
  startAgain();
  const auto before = hunt::readHuntRecord(data.filePath(kRecordBeforeCheck));
  ASSERT_TRUE(before) << ui::recordProblemText(before.error()).toStdString();
  ASSERT_EQ(before.value().rows.at(0).state, FoxRow::State::Prepared);

  // Fox 1 is as the prepare left it, its time too; only the step cut off is named.
  FoxRow expected = before.value().rows.at(0);
  expected.interruptedRun = c.kind;
  EXPECT_EQ(row(1), expected);
  EXPECT_EQ(cell(1, ui::HuntColumn::State), c.state);
  EXPECT_EQ(cell(1, ui::HuntColumn::ClockAfter), "geprüft");
  EXPECT_EQ(cell(1, ui::HuntColumn::Configuration), "geprüft");
  EXPECT_FALSE(cell(1, ui::HuntColumn::Time).isEmpty());
  // Both runs are kept: the prepare, and the step as cut off.
  const auto& runs = hunt()->record().runs;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].state, FoxRow::State::Prepared);
  EXPECT_EQ(runs[1].kind, c.kind);
  EXPECT_EQ(runs[1].fox, 1);
  EXPECT_TRUE(runs[1].interrupted);
  // A set cut off after its frame went out keeps when it reached the fox.
  if (c.kind == FoxRow::Run::SetClock) {
    EXPECT_TRUE(runs[1].clockSetAt);
  }
  for (std::size_t i = 1; i < before.value().rows.size(); ++i) {
    EXPECT_EQ(hunt()->record().rows.at(i), before.value().rows.at(i));
  }

  // It is the hunt the killed program wrote, in the same file.
  EXPECT_TRUE(said.contains(hunt()->recordPath().toUtf8())) << said.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledDuringAStep,
    ::testing::Values(
        KilledStep{"Check", QStringLiteral("check"), FoxRow::Run::Check,
                   QStringLiteral("vorbereitet (Prüfen unterbrochen)")},
        KilledStep{"ClockSet", QStringLiteral("setclock"), FoxRow::Run::SetClock,
                   QStringLiteral("vorbereitet (Uhr stellen unterbrochen)")}),
    [](const auto& row) { return row.param.name; });

// Two foxes whose crystals are far off, prepared, left to run, checked, by a program that
// is then killed: started again, it shows each fox's rate and where it will stand at
// the hunt's end, within 10 % of what their crystals give.
TEST_F(KilledHuntTest, DriftingFoxesShowTheirRatesAndWhereTheyEndAlsoAfterAKill) {
  ASSERT_TRUE(sim.start({"--away", "300", "--fox", QStringLiteral("drift=%1").arg(kSlowPpm),
                         "--fox", QStringLiteral("drift=%1").arg(kFastPpm)}))
      << sim.error().toStdString();
  startChild(QStringLiteral("rates"));
  ASSERT_TRUE(waitForSaid("hunt-child: fox 1 prepared", 60s));
  sim.next();
  ASSERT_TRUE(waitForSaid("hunt-child: fox 2 checked", kRateWait + 60s));
  sim.plug(1);
  ASSERT_TRUE(waitForSaid("hunt-child: /", 60s));
  killChild();
  startAgain();

  const hunt::HuntRecord& record = hunt()->record();
  ASSERT_EQ(record.rows.size(), 2u);
  const std::optional<QDateTime> end = hunt::recordEnd(record, program->Session()->now());
  ASSERT_TRUE(end);
  for (const auto& [fox, ppm] : {std::pair{1, kSlowPpm}, std::pair{2, kFastPpm}}) {
    SCOPED_TRACE(fox);
    const hunt::FoxCourse course = hunt::foxCourse(fox, record.runs, end);
    ASSERT_TRUE(course.rate);
    ASSERT_TRUE(course.atEnd);
    EXPECT_NEAR(course.rate->ppm, ppm, 0.1 * std::abs(ppm));
    EXPECT_EQ(cell(fox, ui::HuntColumn::Rate), ui::rateText(course.rate));
    EXPECT_NE(cell(fox, ui::HuntColumn::Rate), "–");
    // Its clock set left it at the PC's second; from there on it ran at its crystal's rate.
    const double trueAtEndMs = ppm * 1e-6 * static_cast<double>(course.rate->from.at.msecsTo(*end));
    EXPECT_NEAR(course.atEnd->offsetMs, trueAtEndMs, 0.1 * std::abs(trueAtEndMs));
    EXPECT_EQ(cell(fox, ui::HuntColumn::AtEnd), ui::atEndText(course.atEnd));
  }
  // Both end seconds off: named under the table.
  EXPECT_TRUE(form4()->EndLabel->text().startsWith("Füchse 1 (−"))
      << form4()->EndLabel->text().toStdString();

  // "Uhr stellen" on fox 1, still on the cable: one clock set and no configuration. Its
  // Gang stays, and "Am Ende" starts again from the new set.
  choosePort(sim.portPath());
  ASSERT_TRUE(waitUntil(
      [&] { return hunt::huntFoxOnCable(hunt()->record(), hunt()->cable()) == 1; }, kStepTimeout));
  QSignalSpy sets(program->Session(), &session::Session::clockSetSent);
  QSignalSpy configurationReadBacks(program->Session(), &session::Session::configurationChecked);
  const std::size_t runsBefore = hunt()->record().runs.size();
  form4()->Button7->click();
  ASSERT_TRUE(waitUntil(
      [&] {
        const auto& runs = hunt()->record().runs;
        return !hunt()->running() && runs.size() == runsBefore + 1 && runs.back().finished();
      },
      kStepTimeout));
  EXPECT_EQ(sets.size(), 1);
  EXPECT_TRUE(configurationReadBacks.isEmpty()) << "no configuration went out";
  const hunt::FoxRunRecord setAgain = hunt()->record().runs.back();
  EXPECT_EQ(setAgain.kind, FoxRow::Run::SetClock);
  ASSERT_TRUE(setAgain.clockSetAt);
  const hunt::FoxCourse again = hunt::foxCourse(1, hunt()->record().runs, end);
  ASSERT_EQ(again.sinceSet.size(), 1u);
  EXPECT_EQ(again.sinceSet.front().at, *setAgain.clockSetAt);
  ASSERT_TRUE(again.rate);
  EXPECT_NEAR(again.rate->ppm, kSlowPpm, 0.1 * std::abs(kSlowPpm));
  ASSERT_TRUE(again.atEnd);
  const double againAtEndMs =
      kSlowPpm * 1e-6 * static_cast<double>(setAgain.clockSetAt->msecsTo(*end));
  EXPECT_NEAR(again.atEnd->offsetMs, againAtEndMs, 0.1 * std::abs(againAtEndMs));
  EXPECT_EQ(cell(1, ui::HuntColumn::AtEnd), ui::atEndText(again.atEnd));
}

TEST_F(HuntTest, AnUnreadableRecordIsSaidAndANewHuntBeginsBesideIt) {
  const QString folder = data.filePath("Tamrelo/hunts");
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile bad(folder + "/hunt-99991231-235959.json");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("kein Protokoll");
  bad.close();
  enterConfiguration("28 15 30 0 1 2 90 100");
  form1()->Fuchsjagd1->trigger();
  ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].startsWith("Das Protokoll der letzten Jagd ist nicht lesbar"))
      << shown[0].toStdString();
  ASSERT_TRUE(hunt()->begun());
  EXPECT_EQ(hunt()->record().rows.size(), 2u);
  EXPECT_TRUE(QFile::exists(bad.fileName()));
  EXPECT_NE(hunt()->recordPath(), bad.fileName());
}

}  // namespace
}  // namespace tamrelo::e2e
