/*
 * Works out rows from made-up runs and checks what each finished, running or cut-off run adds to
 * them. The helpers build runs with distinct clock offsets and fixed minutes, the tables hand them
 * to rowOfRuns oldest first, and every cell is then compared with the run it should come from. Two
 * further tests take the other directions: a whole record is laid out into rows and its unfinished
 * runs are marked as cut off, and a row that changes during a run is copied back into that run
 * step by step.
 */
#include "hunt/run_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace tamrelo::hunt {
namespace {

using State = FoxRow::State;
using Kind = FoxRow::Run;
using Step = FoxRow::Step;

// A fixed day in UTC, so the comparisons don't depend on the local time zone. The minute must stay
// within 0 to 59, or the QTime is invalid.
QDateTime at(int minute) { return QDateTime(QDate(2026, 12, 17), QTime(14, minute), Qt::UTC); }

// The two offsets differ so that a row showing the one in place of the other fails.
const ClockOffset kBefore{ClockOffset::Outcome::Found, 2300, 20};
const ClockOffset kNow{ClockOffset::Outcome::Found, 400, 20};

// A wrong configuration is one that was compared and has a single differing field. An empty list
// of differing fields is what confirmed() is expected to accept.
ConfigurationCheck configuration(bool right) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  if (!right) check.differing = {ConfigurationField::Runs};
  return check;
}

// The run ends one minute after it starts, so prepared(3, 10) must give a row done at minute 11.
// It leaves clockNow empty, which only a check fills.
FoxRunRecord prepared(int fox, int minute) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = Kind::Prepare;
  run.state = State::Prepared;
  run.startedAt = at(minute);
  run.clockBefore = kBefore;
  run.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  run.configuration = configuration(true);
  run.endedAt = at(minute + 1);
  return run;
}

// Leaves clockBefore empty on purpose: when a row shows kBefore after a check, it can only have
// kept it from the prepare. A failed check names ClockSet as its step, any other state names none.
FoxRunRecord checked(int fox, int minute, State state) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = Kind::Check;
  run.state = state;
  run.failedStep = state == State::Failed ? Step::ClockSet : Step::None;
  run.startedAt = at(minute);
  run.clockNow = kNow;
  run.configuration = configuration(true);
  run.endedAt = at(minute + 1);
  return run;
}

// A run cut off after it had found a clock and a wrong value.
FoxRunRecord cutOff(int fox, Kind kind, int minute) {
  // Has no endedAt, and its findings differ from those of the finished runs: offsets of -900 and a
  // wrong configuration. Should a cut-off run leak into a row, the row would show them.
  FoxRunRecord run;
  run.fox = fox;
  run.kind = kind;
  run.interrupted = true;
  run.startedAt = at(minute);
  run.clockBefore = ClockOffset{ClockOffset::Outcome::Found, -900, 20};
  run.clockNow = ClockOffset{ClockOffset::Outcome::Found, -900, 20};
  run.configuration = configuration(false);
  return run;
}

// Takes the run by value and clears only the mark, which leaves a run that is neither interrupted
// nor ended: one still going on.
FoxRunRecord running(FoxRunRecord run) {
  run.interrupted = false;
  return run;
}

// A row is built up over its fox's runs. A prepare from minute 10 and a check from minute 20 give
// clockBefore from the first, clockNow from the second and a finish at 21. A cut-off run is named
// only while no later run has finished, and none of its findings are taken.
TEST(RunHistory, ARowFollowsFromItsFinishedRunsAndACutOffRunTakesNothing) {
  const struct {
    const char* name;
    std::vector<FoxRunRecord> runs;
    State state;
    std::optional<Kind> lastRun;  // none: Kind::None
    std::optional<ClockOffset> clockBefore;
    std::optional<ClockOffset> clockNow;
    std::optional<int> doneAtMinute;
    std::optional<Kind> interrupted;
  } cases[] = {
      {"no runs", {}, State::Open, std::nullopt, {}, {}, {}, {}},
      {"prepared", {prepared(3, 10)}, State::Prepared, Kind::Prepare, kBefore, {}, 11, {}},
      {"a check keeps what the prepare found",
       {prepared(3, 10), checked(3, 20, State::Checked)},
       State::Checked, Kind::Check, kBefore, kNow, 21, {}},
      {"a failed check after a prepare",
       {prepared(3, 10), checked(3, 20, State::Failed)},
       State::Failed, Kind::Check, kBefore, kNow, 21, {}},
      {"a check cut off leaves the prepared row as it was",
       {prepared(3, 10), cutOff(3, Kind::Check, 20)},
       State::Prepared, Kind::Prepare, kBefore, {}, 11, Kind::Check},
      {"a prepare cut off leaves the prepared row as it was",
       {prepared(3, 10), cutOff(3, Kind::Prepare, 20)},
       State::Prepared, Kind::Prepare, kBefore, {}, 11, Kind::Prepare},
      {"a first prepare cut off: open, without its cells",
       {cutOff(3, Kind::Prepare, 10)},
       State::Open, std::nullopt, {}, {}, {}, Kind::Prepare},
      {"a run finished after one cut off: no longer named",
       {prepared(3, 10), cutOff(3, Kind::Check, 20), checked(3, 30, State::Checked)},
       State::Checked, Kind::Check, kBefore, kNow, 31, {}},
      {"a prepare again replaces the check's clock",
       {prepared(3, 10), checked(3, 20, State::Checked), prepared(3, 30)},
       State::Prepared, Kind::Prepare, kBefore, {}, 31, {}},
      {"a run that runs shows what it has so far",
       {prepared(3, 10), running(cutOff(3, Kind::Check, 20))},
       State::Running, Kind::Check, kBefore, cutOff(3, Kind::Check, 20).clockNow, {}, {}},
      {"other foxes' runs are passed over",
       {prepared(2, 10), cutOff(4, Kind::Check, 20), checked(1, 30, State::Failed)},
       State::Open, std::nullopt, {}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row is for fox 3 in every case, so the runs of foxes 1, 2 and 4 must leave it open.
    const FoxRow row = rowOfRuns(3, c.runs);
    EXPECT_EQ(row.fox, 3);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.lastRun, c.lastRun.value_or(Kind::None));
    // The running check carries a clockBefore of -900 as well, yet the row is expected to keep
    // kBefore: a check adds its clockNow and nothing to the offset found before.
    EXPECT_EQ(row.clockBefore, c.clockBefore);
    EXPECT_EQ(row.clockNow, c.clockNow);
    // The table gives only the minute. An absent one stays absent, as for a row that is open or
    // still running.
    EXPECT_EQ(row.doneAt, c.doneAtMinute ? std::optional<QDateTime>(at(*c.doneAtMinute))
                                         : std::nullopt);
    EXPECT_EQ(row.interruptedRun, c.interrupted);
  }
}

// "Uhr stellen": a clock set alone, the offset it found before and its check.
const ClockOffset kGained{ClockOffset::Outcome::Found, 1700, 10};

// A clock set alone finds kGained, unlike the kBefore of a prepare, so the row shows which run its
// offset came from. A failed set has its check 2 seconds ahead, one that holds has 0.
FoxRunRecord clockSet(int fox, int minute, State state = State::Checked) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = Kind::SetClock;
  run.state = state;
  run.failedStep = state == State::Failed ? Step::ClockSet : Step::None;
  run.startedAt = at(minute);
  run.clockBefore = kGained;
  run.clockSetAt = at(minute);
  run.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, state == State::Failed ? 2 : 0};
  // What the fox held when it was named: no row takes that from a clock set.
  run.configuration = configuration(false);
  run.endedAt = at(minute + 1);
  return run;
}

// Starts from a good prepare and spoils only the configuration, so the clock part of the run still
// holds. A later clock set then has nothing to mend, and the row has to stay failed.
FoxRunRecord failedAtConfiguration(int fox, int minute) {
  FoxRunRecord run = prepared(fox, minute);
  run.state = State::Failed;
  run.failedStep = Step::Configuration;
  run.configuration = configuration(false);
  return run;
}

// The row's state rests on its last prepare or check, and a clock set changes it only while
// running or when it fails. A set that failed at 20 is undone by one that holds at 30, because the
// prepare below it was good. A check that failed at 20 is not undone, although it failed at the
// same step, since the failure belongs to the check.
TEST(RunHistory, AClockSetKeepsTheRowsStateUnlessItFailsAndShowsWhatItFound) {
  const struct {
    const char* name;
    std::vector<FoxRunRecord> runs;
    State state;
    Step step;
    Kind lastRun;
    std::optional<ClockOffset> clockBefore;
    std::optional<ClockOffset> clockNow;
    std::optional<int> aheadSeconds;  // the set's check shown in "Uhr danach"
    bool configurationRight;          // the Prepare's, never the set's
    std::optional<int> doneAtMinute;
    std::optional<Kind> interrupted;
  } cases[] = {
      {"prepared stays prepared", {prepared(3, 10), clockSet(3, 20)}, State::Prepared, Step::None,
       Kind::SetClock, kGained, {}, 0, true, 21, {}},
      {"checked stays checked, without the check's old offset",
       {prepared(3, 10), checked(3, 20, State::Checked), clockSet(3, 30)}, State::Checked, Step::None,
       Kind::SetClock, kGained, {}, 0, true, 31, {}},
      {"a failed set is Fehler at the clock set", {prepared(3, 10), clockSet(3, 20, State::Failed)},
       State::Failed, Step::ClockSet, Kind::SetClock, kGained, {}, 2, true, 21, {}},
      {"a Fehler of the configuration stays", {failedAtConfiguration(3, 10), clockSet(3, 20)},
       State::Failed, Step::Configuration, Kind::SetClock, kGained, {}, 0, false, 21, {}},
      {"a row never prepared stays open with the set", {clockSet(3, 10)}, State::Open, Step::None,
       Kind::SetClock, kGained, {}, 0, false, 11, {}},
      {"a set that holds after one that failed takes the Fehler back",
       {prepared(3, 10), clockSet(3, 20, State::Failed), clockSet(3, 30)}, State::Prepared,
       Step::None, Kind::SetClock, kGained, {}, 0, true, 31, {}},
      {"a Fehler of a check stays after a set that holds",
       {prepared(3, 10), checked(3, 20, State::Failed), clockSet(3, 30)}, State::Failed,
       Step::ClockSet, Kind::SetClock, kGained, {}, 0, true, 31, {}},
      {"a set cut off leaves the row as it was",
       {prepared(3, 10), [] {
          // Starts from a finished set and takes back its end, so kGained and the set's check are
          // still in the run. The row must pass over both and keep kBefore and minute 11.
          FoxRunRecord run = clockSet(3, 20);
          run.state = State::Running;
          run.interrupted = true;
          run.endedAt.reset();
          return run;
        }()},
       State::Prepared, Step::None, Kind::Prepare, kBefore, {}, 0, true, 11, Kind::SetClock},
      {"a set that runs", {prepared(3, 10), [] {
          // The same unfinished set without the interrupted mark: now the row does show kGained,
          // has no finish time and is Running.
          FoxRunRecord run = clockSet(3, 20);
          run.state = State::Running;
          run.endedAt.reset();
          return run;
        }()},
       State::Running, Step::None, Kind::SetClock, kGained, {}, 0, true, {}, {}},
      {"a check after the set keeps the set's offset", {prepared(3, 10), clockSet(3, 20),
       checked(3, 30, State::Checked)}, State::Checked, Step::None, Kind::Check, kGained, kNow, 0,
       true, 31, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FoxRow row = rowOfRuns(3, c.runs);
    EXPECT_EQ(row.state, c.state);
    EXPECT_EQ(row.failedStep, c.step);
    EXPECT_EQ(row.lastRun, c.lastRun);
    EXPECT_EQ(row.clockBefore, c.clockBefore);
    // A set empties the offset an earlier check had found, as it was measured against the clock
    // before the set. Only a check after the set fills it again.
    EXPECT_EQ(row.clockNow, c.clockNow);
    EXPECT_EQ(row.clockSetCheck ? std::optional<int>(row.clockSetCheck->aheadSeconds) : std::nullopt,
              c.aheadSeconds);
    // Among these cases only the row that was never prepared is Open. Its set carries a
    // configuration too, but the row must not show it. The others have one from a prepare or
    // check, and the assertion guards the access that follows it.
    if (c.state != State::Open) {
      ASSERT_TRUE(row.configuration);
      EXPECT_EQ(row.configuration->confirmed(), c.configurationRight);
    } else {
      EXPECT_EQ(row.configuration, std::nullopt) << "nothing was sent";
    }
    EXPECT_EQ(row.doneAt, c.doneAtMinute ? std::optional<QDateTime>(at(*c.doneAtMinute))
                                         : std::nullopt);
    EXPECT_EQ(row.interruptedRun, c.interrupted);
  }
}

// Fox 1 has two finished runs around fox 2's unfinished one, and fox 3 has none. That shows rows
// are matched by fox number and not by a run's place in the list.
TEST(RunHistory, RowsForEveryFoxAndRunsCutOffWhenRead) {
  HuntRecord record;
  record.plan.foxCount = 3;
  record.runs = {prepared(1, 10), running(cutOff(2, Kind::Prepare, 12)), checked(1, 20, State::Checked)};
  layOutRows(record);
  // Stops here on a wrong count, since the at() calls below would throw.
  ASSERT_EQ(record.rows.size(), 3u);
  EXPECT_EQ(record.rows.at(0).state, State::Checked);
  EXPECT_EQ(record.rows.at(1).state, State::Running);
  EXPECT_EQ(record.rows.at(2).state, State::Open);

  // Marks only the run without an end, and brings the rows up to date itself: row 2 falls from
  // Running to Open with no further layOutRows in between.
  markInterruptedRuns(record);
  EXPECT_FALSE(record.runs.at(0).interrupted);
  EXPECT_TRUE(record.runs.at(1).interrupted);
  EXPECT_FALSE(record.runs.at(2).interrupted);
  EXPECT_EQ(record.rows.at(1).state, State::Open);
  EXPECT_EQ(record.rows.at(1).interruptedRun, Kind::Prepare);
}

// Plays one prepare through, handing the same run back in after each change of the row. A moment
// is written when its finding first appears and must survive the later calls, whose times are all
// different.
TEST(RunHistory, ARunsFindingsGetTheirMomentWhenFirstFound) {
  FoxRow ran;
  ran.fox = 2;
  ran.lastRun = Kind::Prepare;
  ran.state = State::Running;
  FoxRunRecord run;
  run.fox = 2;
  run.startedAt = at(0);

  run = withRunRow(run, ran, false, at(1));
  // Nothing has been found at minute 1, so no moment may be written yet. Otherwise the offset
  // would later carry a time before it was measured.
  EXPECT_FALSE(run.clockBeforeAt);
  EXPECT_EQ(run.state, State::Running);

  ran.clockBefore = kBefore;
  run = withRunRow(run, ran, false, at(2));
  EXPECT_EQ(run.clockBefore, kBefore);
  EXPECT_EQ(run.clockBeforeAt, at(2));
  run.clockSetAt = at(3);  // from the session, as the frame left

  // Later steps keep the offset's moment and the set's.
  ran.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  // The offset is still in the row at minute 4, but its moment stays at 2. The set's time stays at
  // 3, as the session had put it there.
  run = withRunRow(run, ran, false, at(4));
  EXPECT_EQ(run.clockBeforeAt, at(2));
  EXPECT_EQ(run.clockSetAt, at(3));
  EXPECT_FALSE(run.endedAt);

  ran.state = State::Prepared;
  ran.configuration = configuration(true);
  // With true the run is finished, and only now does it get its end, minute 5. The calls with
  // false left endedAt empty.
  run = withRunRow(run, ran, true, at(5));
  EXPECT_EQ(run.state, State::Prepared);
  EXPECT_EQ(run.endedAt, at(5));
  EXPECT_EQ(run.clockBeforeAt, at(2));
  EXPECT_EQ(run.configuration, configuration(true));
}

}  // namespace
}  // namespace tamrelo::hunt
