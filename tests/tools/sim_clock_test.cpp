/*
 * Checks a simulated clock that computes its reading from the value it was set to, the moment of
 * setting and a drift, with host moments passed in so that no test waits. A table covers carries,
 * drift and fields set beyond their range. Separate tests cover setting again, long runs at the
 * greatest drift, and advance() against a plain tick-by-tick count.
 */
#include "tools/sim_clock.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamrelo::sim {

// Has to be in the namespace of DayTime, not in the unnamed one, for GoogleTest to find it.
void PrintTo(const DayTime& t, std::ostream* os) { *os << toString(t); }

namespace {

using namespace std::chrono_literals;
using TimePoint = SimClock::TimePoint;

const TimePoint kT0 = TimePoint{} + 1000h;  // any moment; the clock only sees differences

struct ClockCase {
  const char* name;
  DayTime set;
  std::chrono::nanoseconds elapsed;
  // Gain in millionths of the elapsed time: at 100'000, ten host seconds move the clock by eleven.
  std::int32_t driftPpm;
  DayTime expected;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const ClockCase& row, std::ostream* os) { *os << row.name; }

class SimClockTest : public testing::TestWithParam<ClockCase> {};

TEST_P(SimClockTest, ReadsAfterRunningOn) {
  const ClockCase& c = GetParam();
  const SimClock clock(c.set, kT0, c.driftPpm);
  EXPECT_EQ(clock.read(kT0 + c.elapsed), c.expected);
}

// Only whole clock seconds show. At 20 ppm a day of 86,400 s gains 1.728 s, so the fast clock
// reads one second more, while the slow one has run 86,398.272 s and reads 23:59:58. Every month
// has 31 days here, so 365 days from day 1 end on day 25.
INSTANTIATE_TEST_SUITE_P(
    ClockRuns, SimClockTest,
    testing::Values(
        ClockCase{"ReadsAsSetAtOnce", {3, 9, 5, 7}, 0ns, 0, {3, 9, 5, 7}},
        ClockCase{"TicksOnlyAfterAWholeSecond", {3, 9, 5, 7}, 999ms, 0, {3, 9, 5, 7}},
        ClockCase{"TicksAtOneSecond", {3, 9, 5, 7}, 1s, 0, {3, 9, 5, 8}},
        ClockCase{"CarriesIntoTheNextDay", {3, 23, 59, 59}, 1s, 0, {4, 0, 0, 0}},
        ClockCase{"DayAfterThe31stIsThe1st", {31, 23, 59, 58}, 2s, 0, {1, 0, 0, 0}},
        ClockCase{"ThirtyOneDaysComeRoundAgain", {17, 6, 30, 0}, 31 * 24h, 0, {17, 6, 30, 0}},
        ClockCase{"AYearLater", {1, 0, 0, 0}, 365 * 24h + 5s, 0, {365 % 31 + 1, 0, 0, 5}},
        ClockCase{"FastByTenPercent", {1, 0, 0, 0}, 10s, 100'000, {1, 0, 0, 11}},
        ClockCase{"SlowByTenPercent", {1, 0, 0, 0}, 10s, -100'000, {1, 0, 0, 9}},
        ClockCase{"TwentyPpmFastGainsASecondInADay", {1, 0, 0, 0}, 24h, 20, {2, 0, 0, 1}},
        ClockCase{"TwentyPpmSlowLosesASecondInADay", {1, 0, 0, 0}, 24h, -20, {1, 23, 59, 58}},
        // Out of range: stored as sent, back in range at the field's next carry.
        ClockCase{"SecondPastLimitCarriesOnNextTick", {5, 10, 20, 75}, 1s, 0, {5, 10, 21, 0}},
        ClockCase{"MinutePastLimitWaitsForItsCarry", {5, 10, 99, 10}, 1s, 0, {5, 10, 99, 11}},
        ClockCase{"MinutePastLimitCarries", {5, 10, 99, 59}, 1s, 0, {5, 11, 0, 0}},
        ClockCase{"HourPastLimitCarriesIntoTheDay", {5, 30, 59, 59}, 1s, 0, {6, 0, 0, 0}},
        ClockCase{"DayZeroCountsUp", {0, 23, 59, 59}, 1s, 0, {1, 0, 0, 0}},
        ClockCase{"DayPastLimitBecomesThe1st", {200, 23, 59, 59}, 1s, 0, {1, 0, 0, 0}},
        ClockCase{"AllPastLimitInOneTick", {255, 255, 255, 255}, 1s, 0, {1, 0, 0, 0}}),
    [](const testing::TestParamInfo<ClockCase>& row) { return row.param.name; });

TEST(SimClock, SettingRestartsTheSecondAndReadsBeforeTheSetMomentGiveTheSetValue) {
  SimClock clock({1, 0, 0, 0}, kT0);
  // The new second starts at 500 ms: 1400 ms is only 900 ms into it, and 1500 ms completes it. A
  // read at kT0 lies before the setting and must not count backwards.
  clock.set({3, 9, 5, 7}, kT0 + 500ms);
  EXPECT_EQ(clock.read(kT0), (DayTime{3, 9, 5, 7}));
  EXPECT_EQ(clock.read(kT0 + 1400ms), (DayTime{3, 9, 5, 7}));
  EXPECT_EQ(clock.read(kT0 + 1500ms), (DayTime{3, 9, 5, 8}));
}

TEST(SimClock, RunsAtMaxDriftForYearsWithoutOverflow) {
  const SimClock fast({1, 0, 0, 0}, kT0, SimClock::kMaxDriftPpm);
  const SimClock slow({1, 0, 0, 0}, kT0, -SimClock::kMaxDriftPpm);
  // Ten years are 315,360,000 s, about 3.2e17 ns. Multiplying that by a ppm factor directly would
  // not fit in 64 bits. The expected 3/2 and 1/2 of the time stand for a limit of 500,000 ppm.
  constexpr std::uint64_t kHostSeconds = 10ull * 365 * 24 * 3600;
  EXPECT_EQ(fast.read(kT0 + std::chrono::seconds(kHostSeconds)), advance({1, 0, 0, 0}, kHostSeconds * 3 / 2));
  EXPECT_EQ(slow.read(kT0 + std::chrono::seconds(kHostSeconds)), advance({1, 0, 0, 0}, kHostSeconds / 2));
}

// The counting rules stated once more in their plainest form: one tick at a time,
// each field reset when its increment reaches the limit.
DayTime tick(DayTime t) {
  // The test comes after the increment, so a field set past its limit, such as second 75, is reset
  // and carries on its next increment.
  if (++t.second < 60) return t;
  t.second = 0;
  if (++t.minute < 60) return t;
  t.minute = 0;
  if (++t.hour < 24) return t;
  t.hour = 0;
  if (++t.day > 31) t.day = 1;
  return t;
}

TEST(SimClock, AdvanceMatchesTickingOneSecondAtATime) {
  constexpr int kTicks = 3 * 24 * 3600 + 4000;  // through several day carries
  for (const DayTime start : {DayTime{1, 0, 0, 0}, DayTime{30, 23, 58, 30}, DayTime{0, 0, 0, 0},
                              DayTime{200, 30, 99, 75}, DayTime{31, 23, 59, 59}}) {
    SCOPED_TRACE(toString(start));
    DayTime ticked = start;
    for (int i = 1; i <= kTicks; ++i) {
      ticked = tick(ticked);
      // Compares the first 199 ticks one by one, then every 997th. As 997 shares no factor with 60
      // or 24, the samples do not keep landing on the same second or minute.
      if (i % 997 == 0 || i < 200) {
        ASSERT_EQ(advance(start, static_cast<std::uint64_t>(i)), ticked) << "after " << i << " ticks";
      }
    }
  }
}

}  // namespace
}  // namespace tamrelo::sim
