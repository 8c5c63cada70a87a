// Which wall time a fox's clock keeps, and what that makes of its course over a change of
// summer time: a fox prepared on the Saturday evening before autumn's change and checked
// on the Sunday morning runs at its crystal's rate, and stands an hour off at the end,
// said as an hour, until its clock is set again.
#include "hunt/fox_wall_time.h"

#include "hunt/fox_rate.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tamrelo::hunt {
namespace {

const QTimeZone kBerlin("Europe/Berlin");

QDateTime berlin(int month, int day, int hour, int minute = 0) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute), kBerlin);
}

ClockOffset found(double offsetMs, int wallShiftS = 0) {
  return {ClockOffset::Outcome::Found, offsetMs, 5, std::nullopt, wallShiftS};
}

FoxRunRecord setAt(int fox, const QDateTime& when, bool interrupted = false,
                   ClockOffset before = found(1200)) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = FoxRow::Run::Prepare;
  run.state = interrupted ? FoxRow::State::Running : FoxRow::State::Prepared;
  run.interrupted = interrupted;
  run.startedAt = when.addSecs(-3).toUTC();
  run.clockBefore = before;
  run.clockBeforeAt = when.addSecs(-1).toUTC();
  run.clockSetAt = when.toUTC();
  run.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  return run;
}

FoxRunRecord checkAt(int fox, const QDateTime& when, ClockOffset offset) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = FoxRow::Run::Check;
  run.state = FoxRow::State::Failed;
  run.clockNow = offset;
  run.clockNowAt = when.toUTC();
  return run;
}

TEST(FoxWallTime, IsFixedByTheNewestSetOrElseByTheFirstOffsetFound) {
  ASSERT_TRUE(kBerlin.isValid());
  const QDateTime saturday = berlin(10, 24, 20);
  const QDateTime sunday = berlin(10, 25, 9);
  const struct {
    const char* name;
    std::vector<FoxRunRecord> runs;
    std::optional<QDateTime> fixedAt;
  } cases[] = {
      {"nothing known", {}, std::nullopt},
      {"set on Saturday", {setAt(1, saturday)}, saturday},
      {"set again on Sunday", {setAt(1, saturday), setAt(1, sunday)}, sunday},
      {"a set cut off after its frame left", {setAt(1, saturday), setAt(1, sunday, true)}, sunday},
      {"never set: when it was first read", {checkAt(1, saturday, found(700)), checkAt(1, sunday, found(800))},
       saturday},
      {"another fox's set", {setAt(2, sunday)}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<QDateTime> fixed = wallTimeFixedAt(1, c.runs);
    EXPECT_EQ(fixed, c.fixedAt);
  }
  HuntRecord record;
  record.plan.foxCount = 3;
  record.rows.resize(3);
  for (int fox = 1; fox <= 3; ++fox) record.rows.at(fox - 1).fox = fox;
  record.runs = {setAt(1, saturday), setAt(2, sunday)};
  EXPECT_EQ(foxUtcOffsetsS(record, kBerlin), (std::map<int, int>{{1, 7200}, {2, 3600}}));
}

TEST(FoxWallTime, AChangeOfSummerTimeIsNoRateAndIsSaidAtTheEndAsAnHour) {
  const QDateTime saturday = berlin(10, 24, 20);
  const QDateTime sunday = berlin(10, 25, 9);
  const QDateTime end = berlin(10, 25, 12);
  // Read as the wall time it was set to, its crystal gained 60 ms over the night.
  std::vector<FoxRunRecord> runs = {setAt(1, saturday), checkAt(1, sunday, found(58, 3600))};
  const FoxCourse overnight = foxCourse(1, runs, end);
  ASSERT_TRUE(overnight.rate);
  EXPECT_NEAR(overnight.rate->ppm * kSecondsPerDayPerPpm, 0.1, 0.01) << "s/Tag, not thousands";
  ASSERT_TRUE(overnight.atEnd);
  EXPECT_EQ(overnight.atEnd->wallShiftS, 3600);
  EXPECT_NEAR(overnight.atEnd->offsetMs, 70, 5);
  EXPECT_NEAR(overnight.atEnd->wallOffsetMs(), 3600'070, 5);
  EXPECT_TRUE(leavesTolerance(*overnight.atEnd, 500));

  // Set again on the Sunday ("Uhr stellen", which found it an hour off as both clocks show
  // it): the crystal keeps its rate, and the hour is gone.
  runs.push_back(setAt(1, berlin(10, 25, 9, 5), false, found(58, 3600)));
  const FoxCourse setAgain = foxCourse(1, runs, end);
  ASSERT_TRUE(setAgain.rate);
  EXPECT_NEAR(setAgain.rate->ppm, overnight.rate->ppm, 0.05);
  ASSERT_TRUE(setAgain.atEnd);
  EXPECT_EQ(setAgain.atEnd->wallShiftS, 0);
  EXPECT_LT(std::abs(setAgain.atEnd->wallOffsetMs()), 100);
  EXPECT_FALSE(leavesTolerance(*setAgain.atEnd, 500));
}

}  // namespace
}  // namespace tamrelo::hunt
