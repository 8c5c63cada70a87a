/*
 * Drives a FoxRun through its three kinds, Prepare, Check and SetClock, against a made-up fox. The
 * run names an action, drive carries it out as the case's Script says, and the result handed back
 * yields the next action until the run is finished. Time comes from the made-up fox, whose now()
 * goes into the calls, so waits of seconds cost nothing. The tests then look at the row the run
 * leaves, at the reason if it found no row, and at the steps taken in order.
 */
#include "hunt/fox_run.h"

#include "hunt/run_history.h"

#include "tests/hunt/made_up_reading.h"
#include "tests/support/made_up_fox.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace tamrelo::hunt {
namespace {

using namespace std::chrono_literals;
using protocol::RequestToken;
using test::MadeUpFox;
using What = FoxRun::Action::What;
using State = FoxRow::State;
using Step = FoxRow::Step;

// A clock check that never comes takes 1800 + 10'000 ms of made-up time in drive, well past this,
// before timedOut is called.
constexpr auto kBudget = 5000ms;
// Goes to a Check alone. The table lies on both sides of it: 300 ms off is checked, 1250 and 1600
// ms off fail.
constexpr auto kTolerance = 1000ms;

// Identifiers 1 to 5 belong to this hunt, which is why a fox holding 7 counts as another hunt's.
// The expected frame and the literal configurations in the tables follow these numbers, so a
// change here has to be carried there.
HuntPlan plan() {
  HuntPlan p;
  p.startDay = 18;
  p.startHour = 9;
  p.foxCount = 5;
  p.transmitTimeSeconds = 60;
  p.runs = 100;
  return p;
}

ConfigurationReading held(const std::array<int, kConfigurationFields>& values) {
  return test::readingOf(values);
}

// The session's read-back of `sent`: the fox holds another value in each field of
// `differing`.
ConfigurationCheck checkOf(const std::array<int, kConfigurationFields>& sent,
                           std::vector<ConfigurationField> differing) {
  // The held texts are made to agree with the list: a field named in `differing` is held as one
  // more than sent, so 100 runs sent come back as "101".
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.sent = sent;
  for (std::size_t i = 0; i < sent.size(); ++i) check.held.at(i) = QString::number(sent.at(i));
  for (const ConfigurationField field : differing) {
    const auto i = static_cast<std::size_t>(field);
    check.held.at(i) = QString::number(sent.at(i) + 1);
  }
  check.differing = std::move(differing);
  return check;
}

// What the fox does, step by step; a step not given goes well.
struct Script {
  bool portOpen = true;
  bool clockSilent = false;                  // no clock reply at all
  std::optional<ClockCheck> clockSetCheck;   // else confirmed
  std::vector<ConfigurationField> stored;    // fields the fox stores otherwise
  bool configurationUnanswered = false;
  bool portClosesAtConfiguration = false;
  bool clockCheckNeverComes = false;
  // The read-back after the frame: another frame crossed it (the fox holds that one's
  // values, and the check compares them with that frame), or its lines came with noise.
  std::optional<ConfigurationCheck> readBack;
  // Check: what the fox holds (else the plan's for `holds`).
  std::optional<ConfigurationReading> holding;
  // The fox then holds what the plan has for this identifier. The SetClock test also expects its
  // result in this row, so a case there that sets `holding` to one of the hunt's foxes has to keep
  // both in step.
  int holds = 3;
};

template <typename Change>
Script with(Change change) {
  Script script;
  change(script);
  return script;
}

// A Check or SetClock ends with either `fox` or `unplaced` set, and the tests look at `row` only
// when it was placed.
struct Ran {
  FoxRow row;
  std::optional<int> fox;
  std::optional<CheckPlace> unplaced;
  std::vector<What> actions;  // besides clock reads
  QByteArray frame;
};

// Carries `run`'s actions out against `fox` until it finishes.
Ran drive(FoxRun run, MadeUpFox& fox, const Script& s) {
  Ran ran;
  FoxRun::Action action = run.start(s.portOpen, fox.now());
  // The cap of 1000 turns keeps a run that never finishes from hanging the test; the expectation
  // after the loop then reports it.
  for (int turns = 0; !run.finished() && turns < 1000; ++turns) {
    // With clock reads left out, an empty list in a case means no set, no frame and no
    // configuration read, not that the fox was asked nothing.
    if (action.what != What::ReadClock) ran.actions.push_back(action.what);
    switch (action.what) {
      case What::ReadClock:
        if (s.clockSilent) {
          // An empty ClockReading stands for no reply. Time moves on by 1500 ms for each, so four
          // of them pass the 5000 ms of kBudget.
          fox.wait(1500);
          action = run.clockRead(ClockReading{}, fox.now());
        } else {
          action = run.clockRead(fox.ask(), fox.now());
        }
        break;
      case What::SetClock:
        fox.wait(1800);
        if (s.clockCheckNeverComes) {
          // No result is handed back for the set; the run learns only that time has passed, 11.8 s
          // after it asked.
          fox.wait(10'000);
          action = run.timedOut(fox.now());
        } else {
          action = run.clockChecked(s.clockSetCheck.value_or(ClockCheck{ClockCheck::Outcome::Compared, 0}),
                                    fox.now());
        }
        break;
      case What::SendConfiguration: {
        ran.frame = action.frame;
        fox.wait(400);
        if (s.portClosesAtConfiguration) {
          action = run.portClosed(fox.now());
          break;
        }
        // Later lines win: fields stored otherwise go into a check of this row's values, an
        // unanswered read-back replaces that with an empty check, and a scripted readBack replaces
        // either.
        ConfigurationCheck check = checkOf(plan().configurationFor(run.row().fox), s.stored);
        if (s.configurationUnanswered) check = ConfigurationCheck{};
        if (s.readBack) check = *s.readBack;
        action = run.configurationChecked(check, fox.now());
        break;
      }
      case What::ReadConfiguration:
        fox.wait(30);
        action = run.configurationRead(s.holding.value_or(held(plan().configurationFor(s.holds))),
                                       fox.now());
        break;
      // Nothing is handed back here, so an action of None would come round again until the cap
      // ends the loop and the expectation on finished() fails.
      case What::None:
      case What::Finished:
        break;
    }
  }
  EXPECT_TRUE(run.finished());
  ran.row = run.row();
  ran.fox = run.fox();
  ran.unplaced = run.unplaced();
  return ran;
}

TEST(FoxRunPrepare, SetsTheClockThenSendsTheFoxsConfigurationAndEndsPreparedWhenBothHold) {
  MadeUpFox fox;
  fox.offsetMs = 2300;
  const Ran ran = drive(FoxRun::prepare(plan(), 4, kBudget), fox, {});
  EXPECT_EQ(ran.row.state, State::Prepared);
  EXPECT_EQ(ran.row.fox, 4);
  EXPECT_EQ(ran.row.lastRun, FoxRow::Run::Prepare);
  EXPECT_EQ(ran.actions, (std::vector<What>{What::SetClock, What::SendConfiguration}));
  // The length is given because the frame contains zero bytes, at which a QByteArray made from the
  // bare literal would end.
  EXPECT_EQ(ran.frame, QByteArray("D\x12\x09\x00\x00\x04\x05\x3c\x64", 9));
  ASSERT_TRUE(ran.row.clockBefore);
  EXPECT_EQ(ran.row.clockBefore->outcome, ClockOffset::Outcome::Found);
  EXPECT_NEAR(ran.row.clockBefore->offsetMs, 2300, 100);
  ASSERT_TRUE(ran.row.clockSetCheck);
  EXPECT_TRUE(ran.row.clockSetCheck->confirmed());
  ASSERT_TRUE(ran.row.configuration);
  EXPECT_TRUE(ran.row.configuration->confirmed());
}

// One fault in a Prepare that would otherwise go well. `actions` stops at the step that failed, so
// a run that carried on after a failure would show a step too many.
struct FailCase {
  std::string name;
  Script script;
  Step step;
  std::vector<What> actions;
  // Configuration: the fields that differ from this row's values, when not `stored`.
  std::optional<std::vector<ConfigurationField>> differing = std::nullopt;
};

class FoxRunPrepareFails : public ::testing::TestWithParam<FailCase> {};

TEST_P(FoxRunPrepareFails, NamingTheStepThatDidNotHold) {
  const FailCase& c = GetParam();
  MadeUpFox fox;
  const Ran ran = drive(FoxRun::prepare(plan(), 2, kBudget), fox, c.script);
  EXPECT_EQ(ran.row.state, State::Failed);
  EXPECT_EQ(ran.row.failedStep, c.step);
  EXPECT_EQ(ran.actions, c.actions) << "what was done before it failed";
  if (c.step == Step::Configuration) {
    ASSERT_TRUE(ran.row.configuration);
    // Without `differing`, the fields the script has the fox store otherwise are expected. For an
    // unanswered read-back or a closed port that list is empty: the step fails although no field
    // is known to differ.
    EXPECT_EQ(ran.row.configuration->differing, c.differing.value_or(c.script.stored));
    // The crossing check arrives with fox 1's values in `sent` and with a token, so the run cannot
    // take it over as it came: the row has to show its own values as sent, and no token.
    EXPECT_EQ(ran.row.configuration->sent, plan().configurationFor(2)) << "this row's values";
    EXPECT_EQ(ran.row.configuration->token, RequestToken{}) << "a row keeps no request";
  }
  EXPECT_EQ(ran.unplaced, std::nullopt) << "a Prepare always has its row";
}

// The main window's "Übertragen" left the line after the hunt's frame and before its
// read-back: the check that follows is that frame's, and answers the hunt's too.
ConfigurationCheck crossedByFox1sFrame() {
  // Sent and held agree here, so by itself this check reports no difference. Only against fox 2's
  // values does identifier 1 stand where 2 belongs, and that one field is what the case expects.
  ConfigurationCheck check = checkOf(plan().configurationFor(1), {});
  check.token = RequestToken{9};
  check.alsoAnswers = {RequestToken{8}};
  return check;
}

ConfigurationCheck readBackWithNoiseAhead() {
  ConfigurationCheck check = checkOf(plan().configurationFor(2), {});
  // 64 characters of noise come before the start day's own digits, so the text no longer reads as
  // the 18 that was sent. The list has to be set by hand below, since checkOf was given no
  // differing field.
  check.held.at(0) = QString(64, QChar(0xFF)) + check.held.at(0);
  check.differing = {ConfigurationField::StartDay};
  return check;
}

// The rows follow the steps: port, clock before, clock set, configuration. A clock read back 2 s
// behind, no reply and no check at all fail the clock set alike, and after none of them is the
// configuration sent.
INSTANTIATE_TEST_SUITE_P(
    Faults, FoxRunPrepareFails,
    ::testing::Values(
        FailCase{"PortNotOpen", with([](Script& s) { s.portOpen = false; }), Step::PortNotOpen, {}},
        FailCase{"Silent", with([](Script& s) { s.clockSilent = true; }), Step::ClockBefore, {}},
        FailCase{"ClockSetNotTaken",
                 with([](Script& s) { s.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, -2}; }),
                 Step::ClockSet, {What::SetClock}},
        FailCase{"PulledBeforeTheClockCheck",
                 with([](Script& s) { s.clockSetCheck = ClockCheck{ClockCheck::Outcome::NoReply, 0}; }),
                 Step::ClockSet, {What::SetClock}},
        FailCase{"ClockCheckLost", with([](Script& s) { s.clockCheckNeverComes = true; }), Step::ClockSet,
                 {What::SetClock}},
        FailCase{"StoresOtherRuns", with([](Script& s) { s.stored = {ConfigurationField::Runs}; }),
                 Step::Configuration, {What::SetClock, What::SendConfiguration}},
        FailCase{"PulledBeforeTheConfigurationCheck", with([](Script& s) { s.configurationUnanswered = true; }),
                 Step::Configuration, {What::SetClock, What::SendConfiguration}},
        FailCase{"PortClosedHalfWay", with([](Script& s) { s.portClosesAtConfiguration = true; }),
                 Step::Configuration, {What::SetClock, What::SendConfiguration}},
        // The crossing frame's check says "geprüft" for its own values; the fox holds
        // identifier 1, not this row's 2.
        FailCase{"CrossedByAnotherFrame", with([](Script& s) { s.readBack = crossedByFox1sFrame(); }),
                 Step::Configuration, {What::SetClock, What::SendConfiguration},
                 std::vector<ConfigurationField>{ConfigurationField::Identifier}},
        // Only the first line is wrong; the others hold this row's values where they are.
        FailCase{"NoiseAheadOfTheReadBack", with([](Script& s) { s.readBack = readBackWithNoiseAhead(); }),
                 Step::Configuration, {What::SetClock, What::SendConfiguration},
                 std::vector<ConfigurationField>{ConfigurationField::StartDay}}),
    [](const auto& row) { return row.param.name; });

// The hunt with its five foxes as they stand before "Fuchs prüfen" or "Uhr stellen": fox 3
// prepared, its read-back having found it holding `fox3Holds` (the hunt's values unless it
// stored one wrong).
HuntRecord recordWithFox3Prepared(std::vector<ConfigurationField> fox3StoredWrong = {}) {
  HuntRecord record;
  record.plan = plan();
  // Only fox 3 has a run. The other foxes are known through the plan alone, which the SetClock
  // case with fox 5 relies on.
  FoxRunRecord prepared;
  prepared.fox = 3;
  prepared.state = fox3StoredWrong.empty() ? State::Prepared : State::Failed;
  prepared.configuration = checkOf(record.plan.configurationFor(3), std::move(fox3StoredWrong));
  record.runs.push_back(prepared);
  // Called last, when the plan and fox 3's run are both in the record it works on.
  layOutRows(record);
  return record;
}

// Where `found` is not Fox the test returns before it looks at `row`, `state` and `step`, so the
// 0, Failed and None in those rows are not compared.
struct CheckCase {
  std::string name;
  double offsetMs;
  Script script;
  CheckPlace::Found found;  // Fox: the result goes to `row`; else to no row at all
  int row;
  State state;
  Step step;
  double replyDelayMs = 5;
};

class FoxRunCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FoxRunCheck, ReadsTheFoxAndPutsTheResultIntoTheRowOfItsIdentifier) {
  const CheckCase& c = GetParam();
  MadeUpFox fox;
  fox.offsetMs = c.offsetMs;
  fox.replyDelayMs = c.replyDelayMs;
  // The record says fox 3 read back 101 runs where 100 were sent. So a fox holding 101 is still
  // recognised as fox 3 and fails for its configuration, while one with a transmit time of 30,
  // found neither in the plan nor in that read-back, is not the hunt's at all.
  const Ran ran =
      drive(FoxRun::check(recordWithFox3Prepared({ConfigurationField::Runs}), kBudget, kTolerance), fox,
            c.script);
  if (c.found != CheckPlace::Found::Fox) {
    EXPECT_EQ(ran.fox, std::nullopt) << "a fox that cannot be named has no row";
    ASSERT_TRUE(ran.unplaced);
    EXPECT_EQ(ran.unplaced->found, c.found);
    EXPECT_EQ(ran.actions, c.script.portOpen ? std::vector<What>{What::ReadConfiguration}
                                             : std::vector<What>{});
    return;
  }
  EXPECT_EQ(ran.unplaced, std::nullopt);
  EXPECT_EQ(ran.fox, c.row);
  EXPECT_EQ(ran.row.fox, c.row);
  EXPECT_EQ(ran.row.state, c.state);
  EXPECT_EQ(ran.row.failedStep, c.step);
  EXPECT_EQ(ran.row.lastRun, FoxRow::Run::Check);
  const std::vector<What> asked = c.script.portOpen ? std::vector<What>{What::ReadConfiguration}
                                                     : std::vector<What>{};
  EXPECT_EQ(ran.actions, asked) << "a check sends nothing";
  if (ran.row.clockNow && ran.row.clockNow->outcome == ClockOffset::Outcome::Found) {
    // Whole days are no part of the offset: the day is out of step.
    constexpr double kDayMs = 86'400'000;
    // Rounds to the nearest whole day: −86'400'000 + 2300 gives −1, which leaves 2300 ms as the
    // offset to expect, and 300 gives 0. A day taken out here has to show in dayOff instead.
    const double days = std::round(c.offsetMs / kDayMs);
    EXPECT_LE(std::abs(ran.row.clockNow->offsetMs - (c.offsetMs - days * kDayMs)),
              ran.row.clockNow->uncertaintyMs + 1)
        << "how far the clock is off, within its ±";
    EXPECT_EQ(ran.row.clockNow->dayOff.has_value(), days != 0);
  }
}

// What fox 3's read-back found: it stores its runs one more than sent.
ConfigurationReading fox3StoringOtherRuns() {
  // The runs are the last value. 100 + 1 is also what checkOf puts into the record for a field
  // stored wrong, so the two have to change together.
  auto values = plan().configurationFor(3);
  values.back() += 1;
  return held(values);
}

ConfigurationReading unreadable() {
  ConfigurationReading reading = held(plan().configurationFor(3));
  reading.outcome = ConfigurationReading::Outcome::Unreadable;
  reading.values = {};
  return reading;
}

using Found = CheckPlace::Found;

// A day ahead at the right time leaves an offset of 0 and fails for its day alone. An identifier
// of 7 lies beyond the plan's five foxes and gives OtherHunt, whereas 2 or 3 with values foreign
// to the hunt gives NotThisHunts.
INSTANTIATE_TEST_SUITE_P(
    Foxes, FoxRunCheck,
    ::testing::Values(
        CheckCase{"Checked", 300, Script{}, Found::Fox, 3, State::Checked, Step::None},
        CheckCase{"ClockOff", -1600, Script{}, Found::Fox, 3, State::Failed, Step::ClockSet},
        CheckCase{"ADayAheadAtTheRightTime", 86'400'000, Script{}, Found::Fox, 3, State::Failed,
                  Step::ClockSet},
        CheckCase{"ADayBehindAndTwoSecondsAhead", -86'400'000 + 2300, Script{}, Found::Fox, 3,
                  State::Failed, Step::ClockSet},
        // A fox that answers after 700 ms: its ± of some 0.4 s reaches beyond the tolerance
        // for a clock 1.25 s ahead, and lies within it for one in step.
        CheckCase{"SlowAndAheadBeyondTheTolerance", 1250, Script{}, Found::Fox, 3, State::Failed,
                  Step::ClockSet, 700},
        CheckCase{"SlowInStep", 0, Script{}, Found::Fox, 3, State::Checked, Step::None, 700},
        CheckCase{"OtherRuns", 0, with([](Script& s) { s.holding = fox3StoringOtherRuns(); }), Found::Fox, 3,
                  State::Failed, Step::Configuration},
        CheckCase{"Silent", 0, with([](Script& s) { s.holding = ConfigurationReading{}; }), Found::NoReply, 0,
                  State::Failed, Step::None},
        CheckCase{"Unreadable", 0, with([](Script& s) { s.holding = unreadable(); }), Found::Unreadable, 0,
                  State::Failed, Step::None},
        CheckCase{"OtherHunt", 0, with([](Script& s) { s.holds = 7; }), Found::OtherHunt, 0, State::Failed,
                  Step::None},
        // A check never makes a stranger one of the hunt's foxes, whatever identifier it
        // holds.
        CheckCase{"FromTheBox", 0, with([](Script& s) { s.holding = held(kFactoryConfiguration); }),
                  Found::Factory, 0, State::Failed, Step::None},
        CheckCase{"Fox2OfAnotherHunt", 0, with([](Script& s) { s.holding = held({5, 10, 0, 0, 2, 5, 60, 100}); }),
                  Found::NotThisHunts, 0, State::Failed, Step::None},
        CheckCase{"Fox3WithAValueTheHuntNeverWrote", 0,
                  with([](Script& s) {
                    auto values = plan().configurationFor(3);
                    values.at(6) = 30;
                    s.holding = held(values);
                  }),
                  Found::NotThisHunts, 0, State::Failed, Step::None},
        CheckCase{"PortNotOpen", 0, with([](Script& s) { s.portOpen = false; }), Found::PortNotOpen, 0,
                  State::Failed, Step::None}),
    [](const auto& row) { return row.param.name; });

// A check reads the fox's clock as the wall time the hunt last set it to: a fox set in
// summer time and checked after autumn's change is an hour off as both clocks show it, and
// so not "geprüft", but its offset is its crystal's; a fox whose day stepped its own way
// past a month's end is off by its day alone.
TEST(FoxRunCheck, ReadsTheFoxAsTheWallTimeItWasSetToAndFailsItForTheHourOrItsDay) {
  const QTimeZone berlin("Europe/Berlin");
  // Without the zone's data on the machine the wall times below would mean nothing, so the test
  // stops here.
  ASSERT_TRUE(berlin.isValid());
  // Summer time ended in the night before, so at 9:00 Berlin is 3600 s ahead of UTC, and a fox
  // still keeping 7200 s shows an hour more.
  const QDateTime sunday(QDate(2026, 10, 25), QTime(9, 0, 0, 123), berlin);
  const struct {
    const char* name;
    QDateTime pc;
    // What the fox's clock keeps, while `told` is what the run is told of it, by identifier. The
    // two agree in these cases.
    int foxKeepsS;
    std::map<int, int> told;
    std::optional<int> readsDay;
    State state;
    int wallShiftS;
    std::optional<clock::DayOff> dayOff;
  } cases[] = {
      {"set on Saturday in summer time", sunday, 7200, {{3, 7200}}, std::nullopt, State::Failed,
       3600, std::nullopt},
      {"set again on Sunday", sunday, 3600, {{3, 3600}}, std::nullopt, State::Checked, 0,
       std::nullopt},
      {"the 31st on the 1st", QDateTime(QDate(2026, 5, 1), QTime(10, 0, 0, 123), berlin), 7200,
       {{3, 7200}}, 31, State::Failed, 0, clock::DayOff{31, QDate(2026, 5, 1)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MadeUpFox fox;
    fox.startPc = c.pc;
    fox.utcOffsetS = c.foxKeepsS;
    fox.offsetMs = 300;
    fox.readsDay = c.readsDay;
    FoxRun run = FoxRun::check(recordWithFox3Prepared(), kBudget, kTolerance);
    run.setFoxUtcOffsets(c.told);
    const Ran ran = drive(std::move(run), fox, Script{});
    EXPECT_EQ(ran.row.state, c.state);
    ASSERT_TRUE(ran.row.clockNow);
    // 300 ms in all three cases: neither the hour nor the day may leak into the offset, as they
    // are told apart in wallShiftS and dayOff.
    EXPECT_NEAR(ran.row.clockNow->offsetMs, 300, ran.row.clockNow->uncertaintyMs + 1);
    EXPECT_EQ(ran.row.clockNow->wallShiftS, c.wallShiftS);
    EXPECT_EQ(ran.row.clockNow->dayOff, c.dayOff);
  }
}

// `state` and `step` are not looked at where no row was found, but `actions` is compared for every
// case.
struct SetClockCase {
  std::string name;
  double offsetMs;
  Script script;
  CheckPlace::Found found;  // Fox: the set goes to row `holds`; else no clock is set
  State state;
  Step step;
  std::vector<What> actions;
};

class FoxRunSetClock : public ::testing::TestWithParam<SetClockCase> {};

TEST_P(FoxRunSetClock, SetsTheClockOfTheHuntsFoxOnTheCableAloneAndSendsNoConfiguration) {
  const SetClockCase& c = GetParam();
  MadeUpFox fox;
  fox.offsetMs = c.offsetMs;
  const Ran ran = drive(FoxRun::setClock(recordWithFox3Prepared(), kBudget), fox, c.script);
  // Compared before the early return, so that a fox that is none of the hunt's is shown to get no
  // SetClock.
  EXPECT_EQ(ran.actions, c.actions) << "what was asked or sent, besides clock reads";
  if (c.found != CheckPlace::Found::Fox) {
    EXPECT_EQ(ran.fox, std::nullopt) << "a fox that is none of the hunt's has no row";
    ASSERT_TRUE(ran.unplaced);
    EXPECT_EQ(ran.unplaced->found, c.found);
    return;
  }
  EXPECT_EQ(ran.unplaced, std::nullopt);
  EXPECT_EQ(ran.fox, c.script.holds);
  EXPECT_EQ(ran.row.fox, c.script.holds) << "the row of the identifier the fox holds";
  EXPECT_EQ(ran.row.lastRun, FoxRow::Run::SetClock);
  EXPECT_EQ(ran.row.state, c.state);
  EXPECT_EQ(ran.row.failedStep, c.step);
  ASSERT_TRUE(ran.row.clockBefore) << "the offset the fox had gained";
  // When the clock was silent before the set, clockBefore is there but has no offset to compare,
  // and no set followed that could be checked.
  if (c.step != Step::ClockBefore) {
    EXPECT_NEAR(ran.row.clockBefore->offsetMs, c.offsetMs, 100);
    ASSERT_TRUE(ran.row.clockSetCheck);
  }
  EXPECT_EQ(ran.row.clockNow, std::nullopt);
}

// The lists show the order: the configuration is read first, and the clock is set only once the
// fox is known as the hunt's and has answered a clock read. Fox 3 of another hunt has a fitting
// identifier but starts on day 1 at 15 instead of day 18 at 9, and that is enough to refuse it.
INSTANTIATE_TEST_SUITE_P(
    Foxes, FoxRunSetClock,
    ::testing::Values(
        SetClockCase{"Set", 2300, Script{}, Found::Fox, State::Checked, Step::None,
                     {What::ReadConfiguration, What::SetClock}},
        SetClockCase{"AFoxNeverPreparedHoldingItsValues", -700, with([](Script& s) { s.holds = 5; }),
                     Found::Fox, State::Checked, Step::None, {What::ReadConfiguration, What::SetClock}},
        SetClockCase{"ClockSetNotTaken", 2300,
                     with([](Script& s) { s.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 2}; }),
                     Found::Fox, State::Failed, Step::ClockSet, {What::ReadConfiguration, What::SetClock}},
        SetClockCase{"ClockCheckLost", 0, with([](Script& s) { s.clockCheckNeverComes = true; }), Found::Fox,
                     State::Failed, Step::ClockSet, {What::ReadConfiguration, What::SetClock}},
        SetClockCase{"ClockSilent", 0, with([](Script& s) { s.clockSilent = true; }), Found::Fox, State::Failed,
                     Step::ClockBefore, {What::ReadConfiguration}},
        SetClockCase{"Silent", 0, with([](Script& s) { s.holding = ConfigurationReading{}; }), Found::NoReply,
                     State::Failed, Step::None, {What::ReadConfiguration}},
        SetClockCase{"Unreadable", 0, with([](Script& s) { s.holding = unreadable(); }), Found::Unreadable,
                     State::Failed, Step::None, {What::ReadConfiguration}},
        SetClockCase{"OtherHunt", 0, with([](Script& s) { s.holds = 7; }), Found::OtherHunt, State::Failed,
                     Step::None, {What::ReadConfiguration}},
        SetClockCase{"Fox3OfAnotherHunt", 0,
                     with([](Script& s) { s.holding = held({1, 15, 0, 0, 3, 5, 60, 100}); }),
                     Found::NotThisHunts, State::Failed, Step::None, {What::ReadConfiguration}},
        SetClockCase{"FromTheBox", 0, with([](Script& s) { s.holding = held(kFactoryConfiguration); }),
                     Found::Factory, State::Failed, Step::None, {What::ReadConfiguration}},
        SetClockCase{"PortNotOpen", 0, with([](Script& s) { s.portOpen = false; }), Found::PortNotOpen,
                     State::Failed, Step::None, {}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::hunt
