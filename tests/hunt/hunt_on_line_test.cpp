// The hunt's driver against tamrelo-sim: foxes prepared and checked one after another
// on one port, as at a hunt's start.
#include "hunt/hunt.h"

#include "hunt/fox_run.h"

#include "protocol/frames.h"

#include "session/session.h"
#include "link/serial_port_ng.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace tamrelo::hunt {
namespace {

using namespace std::chrono_literals;
using test::SimProcess;
using test::waitUntil;
using State = FoxRow::State;
using Step = FoxRow::Step;

// The offset found, a clock set and its check, the configuration and its read-back,
// with room for a loaded machine.
constexpr auto kRunTimeout = 20s;
constexpr double kWantedMs = 100;
constexpr double kMisreadMs = 5;

HuntPlan plan(int foxes) {
  HuntPlan p;
  p.startDay = 18;
  p.startHour = 9;
  p.startMinute = 30;
  p.foxCount = foxes;
  p.transmitTimeSeconds = 90;
  p.runs = 40;
  return p;
}

// A fox's --fox items: `offset` ms ahead, holding the configuration of fox `holds`.
QString foxItems(int offsetMs, const HuntPlan& p, int holds) {
  QStringList values;
  for (const int v : p.configurationFor(holds)) values << QString::number(v);
  return QStringLiteral("offset=%1,config=%2").arg(offsetMs).arg(values.join(':'));
}

// The frames that left for the line while it is alive, each the hex the line log writes
// ("43 12 09 1e 05"), so that a test tells which frames went out.
class SentFrames {
 public:
  SentFrames() {
    sent().clear();
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
      static const QString kSent = QStringLiteral(" sent ");
      if (QByteArrayView(context.category) != "tamrelo.link") return;
      if (const qsizetype at = text.indexOf(kSent); at >= 0) sent() << text.mid(at + kSent.size());
    });
    QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.link.debug=true"));
  }
  ~SentFrames() {
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(previous_);
  }
  SentFrames(const SentFrames&) = delete;
  SentFrames& operator=(const SentFrames&) = delete;

  // How many frames began with `letter`.
  qsizetype count(char letter) const {
    const QString first = QString::fromLatin1(QByteArray(1, letter).toHex());
    return std::count_if(sent().begin(), sent().end(),
                         [&](const QString& frame) { return frame.startsWith(first); });
  }
  QString all() const { return sent().join(QStringLiteral(" | ")); }

 private:
  static QStringList& sent() {
    static QStringList frames;
    return frames;
  }
  QtMessageHandler previous_ = nullptr;
};

class HuntOnLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(records.isValid()); }
  void connect(const QStringList& arguments) {
    ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
    session.setPortName(sim.portPath());
    session.openPort();
    ASSERT_TRUE(session.SerialPortNG1->Active());
  }
  const FoxRow& row(int fox) const { return hunt.record().rows.at(static_cast<std::size_t>(fox - 1)); }
  // Runs `step` and waits for it to end.
  void ran(const std::function<void()>& step) {
    step();
    ASSERT_TRUE(waitUntil([&] { return !hunt.running(); }, kRunTimeout));
  }

  QTemporaryDir records;
  SimProcess sim;
  Session session;
  Hunt hunt{session, records.filePath("hunts")};
};

// Three foxes plugged in one after another while the hunt window watches; each is
// prepared the moment it is newly connected, as with "Angeschlossenen Fuchs gleich
// vorbereiten".
TEST_F(HuntOnLineTest, ThreeFoxesInARowEndPreparedWithTheirIdentifiersAndOffsets) {
  const std::vector<int> offsets{2300, -700, 400};
  const HuntPlan p = plan(3);
  QStringList arguments{"--away", "2500"};
  for (const int offset : offsets) arguments << "--fox" << foxItems(offset, plan(5), 1);
  connect(arguments);
  hunt.begin(p);
  ASSERT_EQ(hunt.record().rows.size(), 3u);

  int next = 1;
  int newFoxes = 0;
  QObject::connect(&hunt, &Hunt::newFoxConnected, [&] {
    ++newFoxes;
    if (next <= 3) hunt.prepare(next++);
  });
  QObject::connect(&hunt, &Hunt::runningChanged, [&](bool running) {
    if (!running && next <= 3) sim.next();
  });
  std::vector<State> seenWhileRunning;
  QObject::connect(&hunt, &Hunt::recordChanged, [&](int fox) {
    if (fox > 0 && hunt.running()) seenWhileRunning.push_back(row(fox).state);
  });
  QSignalSpy written(&hunt, &Hunt::recordWritten);
  hunt.setWatching(true);
  ASSERT_TRUE(waitUntil([&] { return next > 3 && !hunt.running(); }, 3 * kRunTimeout));
  hunt.setWatching(false);

  EXPECT_EQ(newFoxes, 3) << "each fox is new once";
  for (int fox = 1; fox <= 3; ++fox) {
    SCOPED_TRACE(fox);
    const FoxRow& r = row(fox);
    EXPECT_EQ(r.state, State::Prepared);
    ASSERT_TRUE(r.clockBefore);
    EXPECT_EQ(r.clockBefore->outcome, ClockOffset::Outcome::Found);
    EXPECT_NEAR(r.clockBefore->offsetMs, offsets.at(static_cast<std::size_t>(fox - 1)), kWantedMs);
    ASSERT_TRUE(r.configuration);
    EXPECT_EQ(r.configuration->sent, p.configurationFor(fox));
    EXPECT_TRUE(r.configuration->confirmed());
    EXPECT_TRUE(r.doneAt);
  }
  EXPECT_EQ(hunt.connected(), (ConnectedFox{ConnectedFox::Kind::Fox, 3}));
  // The row says "wird vorbereitet" whenever it changes while its step runs.
  EXPECT_GE(seenWhileRunning.size(), 3u);
  EXPECT_EQ(std::count(seenWhileRunning.begin(), seenWhileRunning.end(), State::Running),
            static_cast<std::ptrdiff_t>(seenWhileRunning.size()));
  ASSERT_FALSE(written.isEmpty());
  EXPECT_EQ(written.last().at(1).toString(), QString()) << "written without a failure";

  // What the windows saw is what a new Hunt reads back.
  Hunt reloaded(session, records.filePath("hunts"));
  const Hunt::Loaded loaded = reloaded.loadLast();
  EXPECT_EQ(loaded.outcome, Hunt::Loaded::Outcome::Loaded);
  EXPECT_TRUE(loaded.unreadable.empty());
  EXPECT_EQ(loaded.path, hunt.recordPath());
  EXPECT_EQ(reloaded.record(), hunt.record());

  // Each fox's one run, with the moments its rate will be worked out from: the offset
  // found before the set, then the set, which began the PC's whole second as the frame's
  // last byte reached the fox.
  const auto& runs = hunt.record().runs;
  ASSERT_EQ(runs.size(), 3u);
  for (int fox = 1; fox <= 3; ++fox) {
    SCOPED_TRACE(fox);
    const FoxRunRecord& run = runs.at(static_cast<std::size_t>(fox - 1));
    EXPECT_EQ(run.fox, fox);
    EXPECT_EQ(run.kind, FoxRow::Run::Prepare);
    EXPECT_EQ(run.state, State::Prepared);
    EXPECT_FALSE(run.interrupted);
    ASSERT_TRUE(run.startedAt && run.clockBeforeAt && run.clockSetAt && run.endedAt);
    EXPECT_EQ(run.startedAt->timeSpec(), Qt::UTC);
    EXPECT_LE(*run.startedAt, *run.clockBeforeAt);
    EXPECT_LT(*run.clockBeforeAt, *run.clockSetAt);
    EXPECT_LT(*run.clockSetAt, *run.endedAt);
    const qint64 intoSecondMs = run.clockSetAt->toMSecsSinceEpoch() % 1000;
    EXPECT_TRUE(intoSecondMs < 50 || intoSecondMs > 950) << intoSecondMs << " ms into its second";
  }
}

// The hunt window's line: what answers, and with which identifier, while it watches.
TEST_F(HuntOnLineTest, WatchingSaysWhichFoxIsConnectedAndStopsAskingWhenOff) {
  connect({"--fox", foxItems(0, plan(5), 4)});
  hunt.begin(plan(5));
  QSignalSpy newFoxes(&hunt, &Hunt::newFoxConnected);
  hunt.setWatching(true);
  ASSERT_TRUE(waitUntil([&] { return hunt.connected().kind == ConnectedFox::Kind::Fox; }, 5s));
  EXPECT_EQ(hunt.connected().identifier, 4);
  test::runFor(2500ms);
  EXPECT_EQ(newFoxes.size(), 1) << "a fox that stays is new once";

  sim.pull();
  ASSERT_TRUE(waitUntil([&] { return hunt.connected().kind == ConnectedFox::Kind::NoFox; }, 5s));

  hunt.setWatching(false);
  QSignalSpy clocks(&session, &Session::clockRead);
  QSignalSpy configurations(&session, &Session::configurationRead);
  test::runFor(2500ms);
  EXPECT_LE(clocks.size() + configurations.size(), 1) << "at most the query already asked";

  session.closePort();
  EXPECT_EQ(hunt.connected().kind, ConnectedFox::Kind::PortNotOpen);
}

struct FaultCase {
  std::string name;
  QStringList sim;
  Step step;
  std::vector<ConfigurationField> differing;
};

class HuntPrepareFault : public HuntOnLineTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HuntPrepareFault, EndsFailedNamingTheStep) {
  connect(GetParam().sim);
  hunt.begin(plan(5));
  ran([&] { hunt.prepare(2); });
  const FoxRow& r = row(2);
  EXPECT_EQ(r.state, State::Failed);
  EXPECT_EQ(r.failedStep, GetParam().step);
  if (GetParam().step == Step::Configuration) {
    ASSERT_TRUE(r.configuration);
    EXPECT_EQ(r.configuration->differing, GetParam().differing);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Foxes, HuntPrepareFault,
    ::testing::Values(FaultCase{"StoresOtherTransmitTime",
                                {"--fault", "store-wrong=90:60"},
                                Step::Configuration,
                                {ConfigurationField::TransmitTime}},
                      FaultCase{"Silent", {"--no-reply"}, Step::ClockBefore, {}},
                      FaultCase{"IgnoresTheClockSet",
                                {"--fault", "ignore-clock-set", "--clock-offset", "3000"},
                                Step::ClockSet, {}}),
    [](const auto& row) { return row.param.name; });

struct CheckCase {
  std::string name;
  int offsetMs;
  State state;
  Step step;
  QStringList line;  // how the line behaves, for every fox
};

class HuntCheck : public HuntOnLineTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(HuntCheck, SaysHowFarTheFoxClockIsOffInTheRowOfItsIdentifier) {
  const CheckCase& c = GetParam();
  const HuntPlan p = plan(5);
  connect(c.line + QStringList{"--fox", foxItems(c.offsetMs, p, 4)});
  hunt.begin(p);
  ran([&] { hunt.check(); });
  const FoxRow& r = row(4);
  EXPECT_EQ(r.state, c.state);
  EXPECT_EQ(r.failedStep, c.step);
  EXPECT_EQ(r.lastRun, FoxRow::Run::Check);
  ASSERT_TRUE(r.clockNow);
  // The offset found holds the truth within its ±, with room for a moment misread on a
  // loaded machine; whole days are no part of it, but a day out of step.
  constexpr double kDayMs = 86'400'000;
  const double days = std::round(c.offsetMs / kDayMs);
  EXPECT_LE(std::abs(r.clockNow->offsetMs - (c.offsetMs - days * kDayMs)),
            r.clockNow->uncertaintyMs + kMisreadMs)
      << r.clockNow->offsetMs << " ± " << r.clockNow->uncertaintyMs;
  EXPECT_EQ(r.clockNow->dayOff.has_value(), days != 0);
  EXPECT_EQ(row(1).state, State::Open) << "the selected row is only for a fox without identifier";
}

INSTANTIATE_TEST_SUITE_P(
    Foxes, HuntCheck,
    ::testing::Values(CheckCase{"InTime", 600, State::Checked, Step::None, {}},
                      CheckCase{"Behind", -1700, State::Failed, Step::ClockSet, {}},
                      // A day ahead at the right time: its day is out of step.
                      CheckCase{"ADayAhead", 86'400'000, State::Failed, Step::ClockSet, {}},
                      // Replies 700 ms late leave a ± of some 0.4 s: a clock 1.25 s ahead
                      // is not known to lie within ±1 s.
                      CheckCase{"SlowAndAhead", 1250, State::Failed, Step::ClockSet,
                                {"--delay", "700"}}),
    [](const auto& row) { return row.param.name; });

struct UnplacedCase {
  std::string name;
  QStringList sim;
  CheckPlace::Found found;
  ConnectedFox::Kind line;
};

class HuntCheckUnplaced : public HuntOnLineTest,
                          public ::testing::WithParamInterface<UnplacedCase> {};

// A check whose fox cannot be named writes nowhere: not into the selected row, not into
// any; what was found is said, and the line says what is on the cable.
TEST_P(HuntCheckUnplaced, ChangesNoRowAndSaysWhatWasFound) {
  const UnplacedCase& c = GetParam();
  connect(c.sim);
  hunt.begin(plan(5));
  const HuntRecord before = hunt.record();
  QSignalSpy recordChanges(&hunt, &Hunt::recordChanged);
  QSignalSpy unplaced(&hunt, &Hunt::checkUnplaced);
  ran([&] { hunt.check(); });
  EXPECT_EQ(hunt.record(), before);
  EXPECT_TRUE(recordChanges.isEmpty());
  ASSERT_EQ(unplaced.size(), 1);
  EXPECT_EQ(unplaced.at(0).at(0).value<CheckPlace>().found, c.found);
  EXPECT_EQ(hunt.connected().kind, c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Foxes, HuntCheckUnplaced,
    ::testing::Values(
        UnplacedCase{"NoFox", {"--no-reply"}, CheckPlace::Found::NoReply, ConnectedFox::Kind::NoFox},
        UnplacedCase{"OtherHunt", {"--fox", "config=18:9:30:0:7:9:90:40"}, CheckPlace::Found::OtherHunt,
                     ConnectedFox::Kind::Fox},
        UnplacedCase{"NoisyReply",
                     {"--garbage", "64", "--fox", foxItems(0, plan(5), 4)},
                     CheckPlace::Found::Unreadable, ConnectedFox::Kind::Unreadable}),
    [](const auto& row) { return row.param.name; });

// "Uhr stellen" on a fox that holds fox 3's values of this hunt though its row was never
// prepared: one clock-set frame and no configuration frame, the run kept in row 3 with
// the offset the fox had gained, and every other row as it was.
TEST_F(HuntOnLineTest, SettingTheClockSendsOneClockSetAndNoConfigurationIntoTheRowOfTheFoxOnTheCable) {
  connect({"--fox", foxItems(1800, plan(5), 3)});
  hunt.begin(plan(5));
  const HuntRecord before = hunt.record();
  QSignalSpy unplaced(&hunt, &Hunt::clockSetUnplaced);
  {
    SentFrames frames;
    ran([&] { hunt.setClock(); });
    EXPECT_EQ(frames.count(protocol::kClockSetLetter), 1) << frames.all().toStdString();
    EXPECT_EQ(frames.count(protocol::kConfigSetLetter), 0) << frames.all().toStdString();
  }
  EXPECT_TRUE(unplaced.isEmpty());

  ASSERT_EQ(hunt.record().runs.size(), 1u);
  const FoxRunRecord& run = hunt.record().runs.front();
  EXPECT_EQ(run.fox, 3);
  EXPECT_EQ(run.kind, FoxRow::Run::SetClock);
  EXPECT_EQ(run.state, State::Checked);
  ASSERT_TRUE(run.clockBefore && run.clockBeforeAt && run.clockSetAt && run.clockSetCheck && run.endedAt);
  EXPECT_NEAR(run.clockBefore->offsetMs, 1800, kWantedMs);
  EXPECT_TRUE(run.clockSetCheck->confirmed());
  EXPECT_LT(*run.clockBeforeAt, *run.clockSetAt);
  EXPECT_LT(*run.clockSetAt, *run.endedAt);
  const qint64 intoSecondMs = run.clockSetAt->toMSecsSinceEpoch() % 1000;
  EXPECT_TRUE(intoSecondMs < 50 || intoSecondMs > 950) << intoSecondMs << " ms into its second";

  EXPECT_EQ(row(3).lastRun, FoxRow::Run::SetClock);
  EXPECT_EQ(row(3).state, State::Open) << "no configuration was sent";
  EXPECT_EQ(row(3).clockBefore, run.clockBefore);
  for (const int other : {1, 2, 4, 5}) EXPECT_EQ(row(other), before.rows.at(static_cast<std::size_t>(other - 1)));

  // Prepared, then set again: the row stays "vorbereitet", and the newest set is kept.
  ran([&] { hunt.prepare(3); });
  ASSERT_EQ(row(3).state, State::Prepared);
  ran([&] { hunt.setClock(); });
  EXPECT_EQ(row(3).state, State::Prepared);
  EXPECT_EQ(row(3).lastRun, FoxRow::Run::SetClock);
  ASSERT_EQ(hunt.record().runs.size(), 3u);
  EXPECT_TRUE(hunt.record().runs.back().clockSetAt);
  ASSERT_TRUE(row(3).clockBefore);
  EXPECT_LT(std::abs(row(3).clockBefore->offsetMs), kWantedMs) << "set a moment ago";

  Hunt reloaded(session, records.filePath("hunts"));
  ASSERT_EQ(reloaded.loadLast().outcome, Hunt::Loaded::Outcome::Loaded);
  EXPECT_EQ(reloaded.record(), hunt.record());
}

struct SetClockUnplacedCase {
  std::string name;
  QStringList sim;
  CheckPlace::Found found;
};

class HuntSetClockUnplaced : public HuntOnLineTest,
                             public ::testing::WithParamInterface<SetClockUnplacedCase> {};

// A fox that is none of the hunt's gets no clock set, and no row changes.
TEST_P(HuntSetClockUnplaced, SetsNoClockAndChangesNoRow) {
  const SetClockUnplacedCase& c = GetParam();
  connect(c.sim);
  hunt.begin(plan(5));
  const HuntRecord before = hunt.record();
  QSignalSpy recordChanges(&hunt, &Hunt::recordChanged);
  QSignalSpy unplaced(&hunt, &Hunt::clockSetUnplaced);
  QSignalSpy checkUnplaced(&hunt, &Hunt::checkUnplaced);
  SentFrames frames;
  ran([&] { hunt.setClock(); });
  EXPECT_EQ(frames.count(protocol::kClockSetLetter), 0) << frames.all().toStdString();
  EXPECT_EQ(frames.count(protocol::kConfigSetLetter), 0) << frames.all().toStdString();
  EXPECT_EQ(hunt.record(), before);
  EXPECT_TRUE(recordChanges.isEmpty());
  EXPECT_TRUE(checkUnplaced.isEmpty());
  ASSERT_EQ(unplaced.size(), 1);
  EXPECT_EQ(unplaced.at(0).at(0).value<CheckPlace>().found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Foxes, HuntSetClockUnplaced,
    ::testing::Values(
        SetClockUnplacedCase{"NoFox", {"--no-reply"}, CheckPlace::Found::NoReply},
        SetClockUnplacedCase{"OtherHuntsFox7", {"--fox", "config=18:9:30:0:7:9:90:40"},
                             CheckPlace::Found::OtherHunt},
        // Identifier 3, but another hunt's start: not this hunt's fox 3.
        SetClockUnplacedCase{"OtherHuntsFox3", {"--fox", "config=1:15:0:0:3:5:60:100"},
                             CheckPlace::Found::NotThisHunts},
        SetClockUnplacedCase{"NoisyReply", {"--garbage", "64", "--fox", foxItems(0, plan(5), 4)},
                             CheckPlace::Found::Unreadable}),
    [](const auto& row) { return row.param.name; });

struct CrossingCase {
  std::string name;
  std::chrono::milliseconds after;  // from the hunt's frame leaving
};

class HuntCrossedTransfer : public HuntOnLineTest,
                            public ::testing::WithParamInterface<CrossingCase> {};

// "Übertragen" in the main window while the hunt's frame is stored: the fox ends up
// holding identifier 1, so row 3 must not say "vorbereitet", whatever that frame's own
// read-back found.
TEST_P(HuntCrossedTransfer, LeavesTheRowFehlerWithWhatTheFoxHolds) {
  connect({"--fox", ""});
  const HuntPlan p = plan(5);
  hunt.begin(p);
  const auto fox1 = huntConfigurationFrame(p, 1);
  ASSERT_TRUE(fox1);
  // The hunt sends its frame the moment the clock set is confirmed (its own handler
  // runs first): the main window's frame follows `after` later.
  QObject::connect(&session, &Session::clockChecked, &session, [&](const ClockCheck&) {
    QTimer::singleShot(GetParam().after, &session, [&] { session.sendConfiguration(*fox1); });
  });
  ran([&] { hunt.prepare(3); });
  const FoxRow& r = row(3);
  EXPECT_EQ(r.state, State::Failed);
  EXPECT_EQ(r.failedStep, Step::Configuration);
  ASSERT_TRUE(r.configuration);
  EXPECT_EQ(r.configuration->sent, p.configurationFor(3)) << "compared with row 3's values";
  EXPECT_EQ(r.configuration->differing, std::vector<ConfigurationField>{ConfigurationField::Identifier});
  EXPECT_EQ(hunt.connected(), (ConnectedFox{ConnectedFox::Kind::Fox, 1}));
}

INSTANTIATE_TEST_SUITE_P(Timings, HuntCrossedTransfer,
                         ::testing::Values(CrossingCase{"RightAfter", 0ms},
                                           CrossingCase{"WhileItIsStored", 150ms}),
                         [](const auto& row) { return row.param.name; });

// A step that fails still tells which identifier the fox holds now: a fox that took the
// hunt's frame for fox 2 but stored a value wrong is no longer fox 4.
TEST_F(HuntOnLineTest, AfterAFailedStepTheLineNamesWhatTheFoxHoldsNow) {
  connect({"--fox", foxItems(0, plan(5), 4) + ",fault=store-wrong=90:60"});
  hunt.begin(plan(5));
  hunt.setWatching(true);
  ASSERT_TRUE(waitUntil([&] { return hunt.connected() == ConnectedFox{ConnectedFox::Kind::Fox, 4}; }, 5s));
  ran([&] { hunt.prepare(2); });
  EXPECT_EQ(row(2).state, State::Failed);
  EXPECT_EQ(hunt.connected(), (ConnectedFox{ConnectedFox::Kind::Fox, 2}));
  EXPECT_EQ(huntFoxOnCable(hunt.record(), hunt.cable()), 2) << "it holds what row 2 found";
}

// Foxes swapped faster than the silence that makes a fox new: the line still follows
// the cable, as the watch reads the identifier every second.
TEST_F(HuntOnLineTest, TheLineFollowsAQuickSwap) {
  connect({"--away", "300", "--fox", foxItems(0, plan(5), 1), "--fox", foxItems(0, plan(5), 2)});
  hunt.begin(plan(5));
  hunt.setWatching(true);
  ASSERT_TRUE(waitUntil([&] { return hunt.connected() == ConnectedFox{ConnectedFox::Kind::Fox, 1}; }, 5s));
  sim.next();
  ASSERT_TRUE(sim.waitForPluggedIn(2));
  EXPECT_TRUE(waitUntil([&] { return hunt.connected() == ConnectedFox{ConnectedFox::Kind::Fox, 2}; }, 5s))
      << "the line says fox " << hunt.connected().identifier;
}

// The window reads the cable before it decides: what readCable finds comes back once.
TEST_F(HuntOnLineTest, ReadingTheCableSaysWhichFoxHoldsWhat) {
  connect({"--fox", foxItems(0, plan(5), 3)});
  hunt.begin(plan(5));
  QSignalSpy read(&hunt, &Hunt::cableRead);
  hunt.readCable();
  ASSERT_TRUE(waitUntil([&] { return read.size() == 1; }, 5s));
  const auto cable = read.at(0).at(0).value<CableFox>();
  EXPECT_EQ(cable.connected, (ConnectedFox{ConnectedFox::Kind::Fox, 3}));
  EXPECT_EQ(cable.holds, plan(5).configurationFor(3));
  EXPECT_EQ(hunt.cable(), cable);
  session.closePort();
  hunt.readCable();
  ASSERT_TRUE(waitUntil([&] { return read.size() == 2; }, 5s));
  EXPECT_EQ(read.at(1).at(0).value<CableFox>().connected.kind, ConnectedFox::Kind::PortNotOpen);
}

TEST_F(HuntOnLineTest, APortNotOpenFailsTheRowAndSendsNothing) {
  hunt.begin(plan(5));
  QSignalSpy clockReads(&session, &Session::clockRead);
  QSignalSpy configurationReads(&session, &Session::configurationRead);
  hunt.prepare(3);
  EXPECT_FALSE(hunt.running()) << "ends at once";
  EXPECT_EQ(row(3).state, State::Failed);
  EXPECT_EQ(row(3).failedStep, Step::PortNotOpen);
  EXPECT_EQ(hunt.connected().kind, ConnectedFox::Kind::PortNotOpen);
  test::runFor(100ms);
  EXPECT_TRUE(clockReads.isEmpty());
  EXPECT_TRUE(configurationReads.isEmpty());
  EXPECT_FALSE(session.clockSetWaiting());
}

TEST_F(HuntOnLineTest, AnUnreadableNewestRecordIsLeftAsItIs) {
  hunt.begin(plan(2));
  const QString path = hunt.recordPath();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("{ broken");
  file.close();
  Hunt reloaded(session, records.filePath("hunts"));
  const Hunt::Loaded loaded = reloaded.loadLast();
  EXPECT_EQ(loaded.outcome, Hunt::Loaded::Outcome::NoRecord);
  ASSERT_EQ(loaded.unreadable.size(), 1u);
  EXPECT_EQ(loaded.unreadable.front().path, path);
  EXPECT_EQ(loaded.unreadable.front().reason.kind, RecordProblem::Kind::NoJson);
  EXPECT_FALSE(reloaded.begun());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "{ broken");
  file.close();

  // Said once: the next start passes over it in silence, and loads the hunt begun then.
  reloaded.begin(plan(3));
  Hunt again(session, records.filePath("hunts"));
  const Hunt::Loaded second = again.loadLast();
  EXPECT_TRUE(second.unreadable.empty());
  EXPECT_EQ(second.outcome, Hunt::Loaded::Outcome::Loaded);
  EXPECT_EQ(second.path, reloaded.recordPath());

  // Changed, it is said again.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("{ broken again");
  file.close();
  EXPECT_EQ(Hunt(session, records.filePath("hunts")).loadLast().unreadable.size(), 1u);
}

}  // namespace
}  // namespace tamrelo::hunt
