#include "hunt/fox_rate.h"

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::hunt {
namespace {

// Made-up moments: seconds after 18.12.2026 20:00:00 UTC, the evening before a hunt.
QDateTime at(double seconds) {
  return QDateTime(QDate(2026, 12, 18), QTime(20, 0), Qt::UTC)
      .addMSecs(static_cast<qint64>(seconds * 1000));
}
constexpr double kHour = 3600;

ClockOffset found(double offsetMs, double uncertaintyMs) {
  return {ClockOffset::Outcome::Found, offsetMs, uncertaintyMs};
}

// A clock set at `setAt` whose check read `aheadSeconds` back (none: no reply), with the
// offset found before it one second earlier: a Prepare, or "Uhr stellen".
FoxRunRecord set(int fox, double setAt, std::optional<int> aheadSeconds = 0,
                 std::optional<ClockOffset> before = std::nullopt) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = FoxRow::Run::Prepare;
  run.state = FoxRow::State::Prepared;
  run.startedAt = at(setAt - 3);
  if (before) {
    run.clockBefore = before;
    run.clockBeforeAt = at(setAt - 1);
  }
  run.clockSetAt = at(setAt);
  run.clockSetCheck = aheadSeconds ? ClockCheck{ClockCheck::Outcome::Compared, *aheadSeconds}
                                   : ClockCheck{ClockCheck::Outcome::NoReply, 0};
  run.endedAt = at(setAt + 2);
  return run;
}

// "Fuchs prüfen" on fox `fox` finding `offset` at `when`.
FoxRunRecord check(int fox, double when, ClockOffset offset) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = FoxRow::Run::Check;
  run.state = FoxRow::State::Checked;
  run.startedAt = at(when - 1);
  run.clockNow = offset;
  run.clockNowAt = at(when);
  run.endedAt = at(when);
  return run;
}

struct Expected {
  double ppm = 0;
  double uncertaintyPpm = 0;
};
struct AtEnd {
  double offsetMs = 0;
  double uncertaintyMs = 0;
};

struct CourseCase {
  std::string name;
  std::vector<FoxRunRecord> runs;  // fox 1's course is asked for
  std::optional<double> end;       // when the hunt ends
  std::size_t pointsSinceSet = 0;
  std::optional<Expected> rate;
  std::optional<AtEnd> atEnd;
};

class FoxCourseOf : public ::testing::TestWithParam<CourseCase> {};

TEST_P(FoxCourseOf, RunsGiveTheRateAndTheOffsetAtTheEnd) {
  const CourseCase& c = GetParam();
  const std::optional<QDateTime> end = c.end ? std::optional(at(*c.end)) : std::nullopt;
  const FoxCourse course = foxCourse(1, c.runs, end);
  EXPECT_EQ(course.sinceSet.size(), c.pointsSinceSet);
  ASSERT_EQ(course.rate.has_value(), c.rate.has_value());
  if (c.rate) {
    EXPECT_NEAR(course.rate->ppm, c.rate->ppm, 1e-6);
    EXPECT_NEAR(course.rate->uncertaintyPpm, c.rate->uncertaintyPpm, 1e-6);
  }
  ASSERT_EQ(course.atEnd.has_value(), c.atEnd.has_value());
  if (c.atEnd) {
    EXPECT_EQ(course.atEnd->at, *end);
    EXPECT_NEAR(course.atEnd->offsetMs, c.atEnd->offsetMs, 1e-6);
    EXPECT_NEAR(course.atEnd->uncertaintyMs, c.atEnd->uncertaintyMs, 1e-6);
  }
}

// The set leaves the fox at kClockSetOffsetMs (−2 ms) within ±3. A check 100 s after it
// finds +148 ms ±5: 1500 ppm, within (3 + 5) ms / 100 s. Ten hours from that check to the
// end gain another 54 s, within 80 ppm of ten hours (2.88 s) and the check's own 5 ms.
static_assert(kClockSetOffsetMs == -2.0 && kClockSetUncertaintyMs == 3.0);
INSTANTIATE_TEST_SUITE_P(
    Runs, FoxCourseOf,
    ::testing::Values(
        CourseCase{"NothingDone", {}, 10 * kHour, 0, std::nullopt, std::nullopt},
        CourseCase{"ASetAloneHasNoRateYet", {set(1, 0)}, 10 * kHour, 1, std::nullopt, std::nullopt},
        CourseCase{"ACheckAfterTheSetGivesTheRate",
                   {set(1, 0), check(1, 100, found(148, 5))},
                   100 + 10 * kHour, 2, Expected{1500, 80}, AtEnd{148 + 54'000, 5 + 2'880}},
        CourseCase{"ASlowFox", {set(1, 0), check(1, 200, found(-102, 10))},
                   200 + kHour, 2, Expected{-500, 65}, AtEnd{-102 - 1'800, 10 + 234}},
        CourseCase{"TheLaterCheckTellsTheRateMoreNarrowly",
                   {set(1, 0), check(1, 100, found(148, 5)), check(1, 1000, found(1488, 10))},
                   1000 + kHour, 3, Expected{1490, 13}, AtEnd{1488 + 5'364, 10 + 46.8}},
        CourseCase{"ANewSetKeepsTheRateAndStartsTheEndAgain",
                   {set(1, 0), check(1, 100, found(148, 5)), set(1, 200)},
                   200 + 10 * kHour, 1, Expected{1500, 80}, AtEnd{-2 + 54'000, 3 + 2'880}},
        CourseCase{"ACheckAfterTheNewSetGivesTheRateAgain",
                   {set(1, 0), check(1, 100, found(148, 5)), set(1, 200),
                    check(1, 400, found(-102, 5))},
                   400 + kHour, 2, Expected{-500, 40}, AtEnd{-102 - 1'800, 5 + 144}},
        // Preparing again checks the set before: the offset found before the new set.
        CourseCase{"ThePrepareAgainFoundTheOffsetTheFirstSetLeft",
                   {set(1, 0), set(1, 101, 0, found(148, 5))},
                   101 + 10 * kHour, 1, Expected{1500, 80}, AtEnd{-2 + 54'000, 3 + 2'880}},
        // No check read the set back: where the clock stands is known again only from the
        // next check on, at the rate the fox had.
        CourseCase{"ASetNotReadBackLeavesNoOffsetToRunOn",
                   {set(1, 0), check(1, 100, found(148, 5)), set(1, 200, std::nullopt)},
                   200 + 10 * kHour, 0, Expected{1500, 80}, std::nullopt},
        CourseCase{"ACheckAfterASetNotReadBackIsTheOffsetNow",
                   {set(1, 0), check(1, 100, found(148, 5)), set(1, 200, std::nullopt),
                    check(1, 300, found(40, 5))},
                   300 + 10 * kHour, 1, Expected{1500, 80}, AtEnd{40 + 54'000, 5 + 2'880}},
        // A fox that ignores sets reads back whole seconds off: known to the second only.
        CourseCase{"ASetReadBackASecondOff",
                   {set(1, 0, 1), check(1, 1000, found(1500, 5))},
                   1000 + kHour, 2, Expected{500, 1005}, AtEnd{1500 + 1'800, 5 + 3'618}},
        // Checks before any set (a fox set elsewhere) give a rate between them.
        CourseCase{"TwoChecksWithoutASet",
                   {check(1, 0, found(2000, 5)), check(1, 1000, found(2500, 5))},
                   1000 + kHour, 2, Expected{500, 10}, AtEnd{2500 + 1'800, 5 + 36}},
        CourseCase{"OtherFoxesAndOffsetsNotFoundArePassedOver",
                   {set(1, 0), set(2, 50), check(2, 100, found(900, 5)),
                    check(1, 100, {ClockOffset::Outcome::NoReply, 0, 0})},
                   10 * kHour, 1, std::nullopt, std::nullopt},
        CourseCase{"WithoutAnEndARateButNoEnd",
                   {set(1, 0), check(1, 100, found(148, 5))}, std::nullopt, 2,
                   Expected{1500, 80}, std::nullopt},
        // The hunt ended before the check: the end lies back along the line.
        CourseCase{"AnEndBeforeTheCheck",
                   {set(1, 0), check(1, 100, found(148, 5))}, 50, 2, Expected{1500, 80},
                   AtEnd{73, 5 + 4}}),
    [](const auto& row) { return row.param.name; });

TEST(FoxCourse, ARunCutOffStillCountsWithWhatItRecorded) {
  // Killed during the prepare after its clock set was read back: the fox's clock was set.
  FoxRunRecord cutOff = set(1, 200);
  cutOff.state = FoxRow::State::Running;
  cutOff.interrupted = true;
  cutOff.endedAt.reset();
  const FoxCourse course = foxCourse(1, {set(1, 0), check(1, 100, found(150, 5)), cutOff}, at(kHour));
  ASSERT_EQ(course.sinceSet.size(), 1u);
  EXPECT_EQ(course.sinceSet.front(), (OffsetAt{at(200), kClockSetOffsetMs, kClockSetUncertaintyMs}));
}

TEST(FoxCourse, EveryRowOfTheHuntHasItsCourse) {
  HuntRecord record;
  record.plan.foxCount = 3;
  record.rows = {FoxRow{}, FoxRow{}, FoxRow{}};
  for (int fox = 1; fox <= 3; ++fox) record.rows.at(static_cast<std::size_t>(fox - 1)).fox = fox;
  record.runs = {set(2, 0), check(2, 100, found(-52, 5))};
  const std::vector<FoxCourse> courses = foxCourses(record, at(kHour));
  ASSERT_EQ(courses.size(), 3u);
  EXPECT_FALSE(courses.at(0).rate);
  ASSERT_TRUE(courses.at(1).rate);
  EXPECT_NEAR(courses.at(1).rate->ppm, -500, 1e-6);
  EXPECT_FALSE(courses.at(2).rate);
}

TEST(FoxCourse, TheFoxesOffAtTheEndAreThoseBeyondThePlansTolerance) {
  HuntRecord record;
  record.plan.foxCount = 3;
  for (int fox = 1; fox <= 3; ++fox) {
    FoxRow row;
    row.fox = fox;
    record.rows.push_back(row);
  }
  // Ten minutes after their sets fox 1 gained 60 ms (100 ppm), fox 2 lost 1.2 ms (2 ppm),
  // fox 3 lost 30 ms (50 ppm), each from the −2 ms a set leaves; the hunt ends ten hours
  // after that: +3.66 s, −0.08 s, −1.83 s.
  record.runs = {set(1, 0), set(2, 0), set(3, 0), check(1, 600, found(58, 5)),
                 check(2, 600, found(-3.2, 5)), check(3, 600, found(-32, 5))};
  const auto courses = foxCourses(record, at(600 + 10 * kHour));
  const std::vector<OffAtEnd> off = foxesOffAtEnd(record, courses);
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off.at(0).fox, 1);
  EXPECT_NEAR(off.at(0).offsetMs, 3658, 1e-6);
  EXPECT_EQ(off.at(1).fox, 3);
  EXPECT_NEAR(off.at(1).offsetMs, -1832, 1e-6);
  // A tolerance of two seconds leaves fox 1 alone beyond it.
  record.plan.endToleranceMs = 2000;
  ASSERT_EQ(foxesOffAtEnd(record, courses).size(), 1u);
  EXPECT_EQ(foxesOffAtEnd(record, courses).front().fox, 1);
}

struct ToleranceCase {
  std::string name;
  OffsetAt atEnd;
  bool leaves = false;
};

class EndTolerance : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(EndTolerance, IsLeftByTheFigure) {
  EXPECT_EQ(leavesTolerance(GetParam().atEnd, 500), GetParam().leaves);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, EndTolerance,
    ::testing::Values(ToleranceCase{"Within", {at(0), 300, 20}, false},
                      ToleranceCase{"AtTheEdge", {at(0), -500, 0}, false},
                      ToleranceCase{"Ahead", {at(0), 1200, 20}, true},
                      ToleranceCase{"Behind", {at(0), -501, 0}, true},
                      // Where it most likely ends counts, not how far its ± reaches.
                      ToleranceCase{"WithinButItsPlusMinusReachesOut", {at(0), 400, 300}, false},
                      ToleranceCase{"OutsideButItsPlusMinusReachesIn", {at(0), 700, 300}, true}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::hunt
