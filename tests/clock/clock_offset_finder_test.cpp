#include "clock/clock_offset_finder.h"

#include "tests/support/made_up_fox.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace tamrelo::clock {
namespace {

using namespace std::chrono_literals;
using test::MadeUpFox;

constexpr auto kBudget = 5000ms;
constexpr auto kWanted = 10ms;

struct Found {
  ClockOffset offset;
  double tookMs;
  int queries;
};

// Asks `fox` whenever the finder says until it is done.
Found find(MadeUpFox& fox, ClockOffsetFinder& finder) {
  const double began = fox.nowMs;
  int queries = 0;
  finder.start(fox.now());
  while (!finder.done() && queries < 1000) {
    const auto at = *finder.askAt();
    if (at > fox.now()) fox.wait(std::chrono::duration<double, std::milli>(at - fox.now()).count());
    const ClockReading reading = fox.ask();
    ++queries;
    finder.take(reading, fox.now());
  }
  return {finder.result().value_or(ClockOffset{}), fox.nowMs - began, queries};
}

struct FindCase {
  std::string name;
  double offsetMs;
  QDateTime pcStart;
  double ratePpm = 0;
  // Whole days the fox's day is off at the right time: no part of the offset, but a day
  // out of step.
  int daysOff = 0;
  std::optional<int> readsDay = std::nullopt;
};

const QDate kDay(2026, 12, 17);
constexpr double kDayMs = 86'400'000;

class ClockOffsetFinderFinds : public ::testing::TestWithParam<FindCase> {};

// A fox that answers promptly: its offset to ±10 ms within the five seconds, across
// midnight as well, its day held against the PC's for its moment, and never a query after
// the bracket is narrow enough.
TEST_P(ClockOffsetFinderFinds, TheOffsetToAFewMillisecondsWithinFiveSeconds) {
  const FindCase& c = GetParam();
  MadeUpFox fox;
  fox.offsetMs = c.offsetMs;
  fox.ratePpm = c.ratePpm;
  fox.startPc = c.pcStart;
  fox.readsDay = c.readsDay;
  ClockOffsetFinder finder(kBudget, kWanted);
  const Found found = find(fox, finder);
  ASSERT_EQ(found.offset.outcome, ClockOffset::Outcome::Found);
  EXPECT_LE(found.offset.uncertaintyMs, static_cast<double>(kWanted.count()));
  const QDate pcDate = c.pcStart.date();
  if (c.daysOff != 0) {
    EXPECT_EQ(found.offset.dayOff, (DayOff{pcDate.addDays(c.daysOff).day(), pcDate}));
  } else if (c.readsDay) {
    EXPECT_EQ(found.offset.dayOff, (DayOff{*c.readsDay, pcDate}));
  } else {
    EXPECT_EQ(found.offset.dayOff, std::nullopt) << found.offset.dayOff->dayRead;
  }
  EXPECT_EQ(found.offset.wallShiftS, 0);
  // The bracket holds the truth as it was at the last query, but for the whole days.
  const double truth = fox.offsetAt(fox.nowMs) - c.daysOff * kDayMs;
  EXPECT_LE(std::abs(found.offset.offsetMs - truth), found.offset.uncertaintyMs + 1)
      << found.offset.offsetMs - truth << " ± " << found.offset.uncertaintyMs;
  EXPECT_LE(found.tookMs, static_cast<double>(kBudget.count()));
  EXPECT_FALSE(finder.askAt());
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ClockOffsetFinderFinds,
    ::testing::Values(
        FindCase{"InStep", 0, {kDay, QTime(14, 0, 0, 123)}},
        FindCase{"AheadBySeconds", 2300, {kDay, QTime(14, 0, 0, 123)}},
        FindCase{"BehindBelowASecond", -750, {kDay, QTime(14, 0, 0, 990)}},
        FindCase{"ChangesAsTheFirstQueryArrives", 998.9, {kDay, QTime(14, 0, 0, 0)}},
        FindCase{"AcrossMidnight", 1500, {kDay, QTime(23, 59, 59, 400)}},
        FindCase{"HoursBehind", -3 * 3600e3 - 420, {kDay, QTime(1, 0, 0, 700)}},
        FindCase{"ADayAheadAtTheRightTime", kDayMs, {kDay, QTime(14, 0, 0, 123)}, 0, 1},
        FindCase{"ADayAndTwoSecondsAhead", kDayMs + 2300, {kDay, QTime(14, 0, 0, 123)}, 0, 1},
        FindCase{"ADayBehindAtTheRightTime", -kDayMs, {kDay, QTime(14, 0, 0, 123)}, 0, -1},
        // A fox that counts every month to the 31st: the 1st of May is its 31st.
        FindCase{"ReadsThe31stOnThe1st", 300, {QDate(2026, 5, 1), QTime(10, 0, 0, 123)}, 0, 0, 31},
        FindCase{"AheadAcrossTheYearsEnd", 1500, {QDate(2026, 12, 31), QTime(23, 59, 59, 400)}},
        FindCase{"BehindAcrossAMonthsEnd", -2000, {QDate(2026, 5, 1), QTime(0, 0, 1, 300)}},
        // Crystals far off move the offset by milliseconds within the five seconds.
        FindCase{"Gaining1500ppm", 400, {kDay, QTime(14, 0, 0, 123)}, 1500},
        FindCase{"Losing500ppm", -700, {kDay, QTime(14, 0, 0, 123)}, -500},
        FindCase{"Losing2000ppm", 2300, {kDay, QTime(14, 0, 0, 123)}, -2000}),
    [](const auto& row) { return row.param.name; });

// A fox's clock keeps the wall time it was set to: read as that, its offset lies on one
// continuous time and the hour of a change of summer time is named apart, never in it.
TEST(ClockOffsetFinder, ReadsAFoxsClockAsTheWallTimeItWasSetTo) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  constexpr int kSummerS = 7200;
  constexpr int kWinterS = 3600;
  const struct {
    const char* name;
    QDateTime pc;
    int foxKeepsS;             // the wall time the fox was set to
    std::optional<int> toldS;  // what the finder is told of it
    double offsetMs;           // found
    int wallShiftS;            // found
  } cases[] = {
      {"set in summer time, read on the morning after autumn's change",
       {QDate(2026, 10, 25), QTime(9, 0, 0, 123), berlin}, kSummerS, kSummerS, 300, 3600},
      {"set in winter time, read after spring's change",
       {QDate(2026, 3, 29), QTime(9, 0, 0, 123), berlin}, kWinterS, kWinterS, 300, -3600},
      {"nothing known of it: read as the PC's wall time",
       {QDate(2026, 10, 25), QTime(9, 0, 0, 123), berlin}, kSummerS, std::nullopt, 3600'300, 0},
      {"set after the change", {QDate(2026, 10, 25), QTime(9, 0, 0, 123), berlin}, kWinterS,
       kWinterS, 300, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MadeUpFox fox;
    fox.startPc = c.pc;
    fox.utcOffsetS = c.foxKeepsS;
    fox.offsetMs = 300;  // its crystal's own, on UTC
    ClockOffsetFinder finder(kBudget, kWanted);
    const double began = fox.nowMs;
    int queries = 0;
    finder.start(fox.now(), c.toldS);
    while (!finder.done() && queries++ < 1000) {
      const auto at = *finder.askAt();
      if (at > fox.now()) fox.wait(std::chrono::duration<double, std::milli>(at - fox.now()).count());
      finder.take(fox.ask(), fox.now());
    }
    ASSERT_TRUE(finder.result());
    const ClockOffset& found = *finder.result();
    ASSERT_EQ(found.outcome, ClockOffset::Outcome::Found);
    EXPECT_NEAR(found.offsetMs, c.offsetMs, found.uncertaintyMs + 1);
    EXPECT_EQ(found.wallShiftS, c.wallShiftS);
    EXPECT_NEAR(found.wallOffsetMs(), 300 + (c.foxKeepsS - c.pc.offsetFromUtc()) * 1000.0,
                found.uncertaintyMs + 1);
    EXPECT_EQ(found.dayOff, std::nullopt);
    EXPECT_LE(fox.nowMs - began, static_cast<double>(kBudget.count()));
  }
}

// A fox that answers slowly cannot be bracketed more narrowly than its reply delay: the
// best there is once that is reached or the budget is spent, with its ± saying how close
// it got, and no query after the budget.
TEST(ClockOffsetFinder, GivesAsNarrowABracketAsTheFoxsReplyDelayAllows) {
  const struct {
    const char* name;
    double replyDelayMs;
    double offsetMs;
    double closeEnoughMs;  // what it reaches at the least
    bool endsEarly;        // as narrow as its delay allows before the budget is spent
  } cases[] = {
      {"20 ms", 20, -300, 20, true},
      {"60 ms", 60, 640, 40, false},
      {"300 ms", 300, -300, 250, false},
      {"700 ms, 1.25 s ahead", 700, 1250, 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MadeUpFox fox;
    fox.offsetMs = c.offsetMs;
    fox.replyDelayMs = c.replyDelayMs;
    ClockOffsetFinder finder(kBudget, kWanted);
    const Found found = find(fox, finder);
    ASSERT_EQ(found.offset.outcome, ClockOffset::Outcome::Found);
    EXPECT_GT(found.offset.uncertaintyMs, static_cast<double>(kWanted.count()));
    EXPECT_LE(found.offset.uncertaintyMs, c.closeEnoughMs);
    EXPECT_LE(std::abs(found.offset.offsetMs - fox.offsetMs), found.offset.uncertaintyMs + 1);
    EXPECT_LT(found.tookMs, static_cast<double>(kBudget.count()) + c.replyDelayMs + 20);
    EXPECT_FALSE(finder.askAt());
    if (c.endsEarly) {
      EXPECT_LT(found.tookMs, static_cast<double>(kBudget.count()));
    }
  }
}

// Within a tolerance only when the whole of its ± is: a slow fox's bracket may reach
// both sides.
TEST(ClockOffset, LiesWithinAToleranceOnlyWithTheWholeOfItsUncertainty) {
  using Outcome = ClockOffset::Outcome;
  const struct {
    const char* name;
    ClockOffset offset;
    WithinTolerance within;
  } cases[] = {
      {"in step", {Outcome::Found, 0, 5}, WithinTolerance::Within},
      {"behind within", {Outcome::Found, -800, 20}, WithinTolerance::Within},
      {"at the edge", {Outcome::Found, 990, 10}, WithinTolerance::Within},
      {"a slow fox that may be off", {Outcome::Found, 920, 500}, WithinTolerance::CannotTell},
      {"1.25 s ahead, slow", {Outcome::Found, 1250, 400}, WithinTolerance::CannotTell},
      {"1.25 s ahead", {Outcome::Found, 1250, 5}, WithinTolerance::Outside},
      {"off even at its nearest", {Outcome::Found, -1600, 500}, WithinTolerance::Outside},
      {"a day ahead at the right time", {Outcome::Found, 86'400'000, 5}, WithinTolerance::Outside},
      {"its day out of step at the right time",
       {Outcome::Found, 0, 5, DayOff{31, QDate(2026, 5, 1)}}, WithinTolerance::Outside},
      {"an hour of summer time since its set", {Outcome::Found, 0, 5, std::nullopt, 3600},
       WithinTolerance::Outside},
      {"no reply", {Outcome::NoReply, 0, 0}, WithinTolerance::NotFound},
      {"no clock", {Outcome::NotAClock, 0, 0}, WithinTolerance::NotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(withinTolerance(c.offset, 1000), c.within);
  }
}

TEST(ClockOffsetFinder, EndsWithoutAnOffsetWhenTheFoxDoesNotAnswerAClock) {
  MadeUpFox fox;
  const auto noReply = [&] {
    ClockReading reading;
    reading.queryLeft = fox.now();
    fox.wait(1500);
    return reading;
  };
  ClockOffsetFinder silent(kBudget, kWanted);
  silent.start(fox.now());
  silent.take(noReply(), fox.now());
  ASSERT_TRUE(silent.done()) << "a silent fox is not asked for the rest of the budget";
  EXPECT_EQ(silent.result()->outcome, ClockOffset::Outcome::NoReply);

  // Answered, then pulled: what it said is not the offset of whatever is connected now.
  ClockOffsetFinder pulled(kBudget, kWanted);
  pulled.start(fox.now());
  pulled.take(fox.ask(), fox.now());
  ASSERT_FALSE(pulled.done());
  pulled.take(noReply(), fox.now());
  ASSERT_TRUE(pulled.done());
  EXPECT_EQ(pulled.result()->outcome, ClockOffset::Outcome::NoReply);

  ClockOffsetFinder garbled(kBudget, kWanted);
  garbled.start(fox.now());
  ClockReading noClock;
  noClock.outcome = ClockReading::Outcome::NotAClock;
  garbled.take(noClock, fox.now());
  EXPECT_FALSE(garbled.done()) << "one garbled reply is asked again";
  garbled.take(noClock, fox.now());
  ASSERT_TRUE(garbled.done());
  EXPECT_EQ(garbled.result()->outcome, ClockOffset::Outcome::NotAClock);
}

}  // namespace
}  // namespace tamrelo::clock
