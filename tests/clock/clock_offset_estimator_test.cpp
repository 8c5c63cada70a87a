#include "clock/clock_offset_estimator.h"
#include "clock/clock_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetEstimator::Ms;

constexpr Ms kTickMs = 250;
constexpr Ms kByteOnLineMs = 1.04;  // one byte at 9600 baud
constexpr Ms kStartPcMs = 9 * 3600 * 1000 + 123.4;

// A transmitter whose clock runs `offsetMs` ahead of the PC's and gains `ratePpm`, and
// reads it when a query's byte has arrived.
struct Transmitter {
  Ms offsetMs;
  double ratePpm;
  Ms offsetAt(Ms pc) const { return offsetMs + ratePpm * 1e-6 * (pc - kStartPcMs); }
  int secondOfDayAt(Ms pc) const {
    const auto second = static_cast<long long>(std::floor((pc + offsetAt(pc)) / 1000));
    return static_cast<int>(((second % 86400) + 86400) % 86400);
  }
};

// Polls four times a second for `seconds`, moving a tick to the probe phase when it falls
// within the tick's quarter second, as the session does. Replies take 1 to 5 ms.
Ms poll(ClockOffsetEstimator& estimator, const Transmitter& transmitter, Ms fromPc, double seconds,
        unsigned seed = 1) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<Ms> replyDelay(1.0, 5.0);
  Ms tick = fromPc;
  for (; tick < fromPc + seconds * 1000; tick += kTickMs) {
    Ms queryLeft = tick;
    if (const auto phase = estimator.nextProbePhase()) {
      const Ms wait = std::fmod(*phase - kByteOnLineMs - std::fmod(tick, 1000) + 2000, 1000);
      if (wait < kTickMs) queryLeft = tick + wait;
    }
    const Ms readAt = queryLeft + kByteOnLineMs;
    const Ms replyBegan = readAt + replyDelay(random);
    estimator.add({queryLeft, replyBegan, transmitter.secondOfDayAt(readAt)});
  }
  return tick;
}

// After ten minutes: the offset to 2 ms, within a ± of 3, and the rate to half a second a
// day, its ± holding the truth and no wider than a second a day.
void expectMeasuredWithItsRate(const ClockOffsetEstimator& estimator,
                               const Transmitter& transmitter, Ms now) {
  const auto estimate = estimator.estimate();
  ASSERT_TRUE(estimate && estimate->rateSecondsPerDay);
  EXPECT_NEAR(estimate->offsetMs, transmitter.offsetAt(now), 2.0);
  EXPECT_LE(estimate->uncertaintyMs, 3.0);
  const double rate = transmitter.ratePpm * 1e-6 * 86400;
  EXPECT_NEAR(*estimate->rateSecondsPerDay, rate, 0.5);
  EXPECT_LE(std::abs(*estimate->rateSecondsPerDay - rate), estimate->rateUncertaintySecondsPerDay);
  EXPECT_LE(estimate->rateUncertaintySecondsPerDay, 1.0);
  EXPECT_FALSE(estimator.runsAway());
}

struct OffsetRow {
  const char* name;
  Ms offsetMs;
  double ratePpm;
};

class ClockOffsetEstimatorTest : public ::testing::TestWithParam<OffsetRow> {};

TEST_P(ClockOffsetEstimatorTest, BracketsTheOffsetWithin30sAndTheRateWithin10Minutes) {
  const Transmitter transmitter{GetParam().offsetMs, GetParam().ratePpm};
  ClockOffsetEstimator estimator;
  Ms now = poll(estimator, transmitter, kStartPcMs, 30);
  auto estimate = estimator.estimate();
  ASSERT_TRUE(estimate) << "not bracketed after 30 s";
  EXPECT_NEAR(estimate->offsetMs, transmitter.offsetAt(now), 2.0);
  EXPECT_LE(estimate->uncertaintyMs, 3.0);
  EXPECT_FALSE(estimate->rateSecondsPerDay) << "a rate before a minute of measurement";

  now = poll(estimator, transmitter, now, 570, 2);
  expectMeasuredWithItsRate(estimator, transmitter, now);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockOffsetEstimatorTest,
    ::testing::Values(OffsetRow{"HalfASecondBehind", -480, 0}, OffsetRow{"Behind37ms", -37, -50},
                      OffsetRow{"InStep", 0, 0}, OffsetRow{"Ahead37msGaining", 37, 200},
                      OffsetRow{"HalfASecondAheadLosing", 480, -50}),
    [](const auto& row) { return std::string(row.param.name); });

// A crystal far off (400 ppm is 34.6 s a day, 2000 ppm 172.8 s) leaves the usual
// crystal's bracket: it is followed as one that far off, and measured as well as any
// within 10 minutes.
class ClockOffsetEstimatorFarOff : public ::testing::TestWithParam<OffsetRow> {};

TEST_P(ClockOffsetEstimatorFarOff, FollowsTheClockAndGivesItsRateWithin10Minutes) {
  const Transmitter transmitter{GetParam().offsetMs, GetParam().ratePpm};
  ClockOffsetEstimator estimator;
  Ms now = kStartPcMs;
  int outside = 0;
  for (int minute = 0; minute < 10; ++minute) {
    now = poll(estimator, transmitter, now, 60, static_cast<unsigned>(minute + 1));
    // Whatever it says on the way holds the truth within its ±.
    if (const auto estimate = estimator.estimate()) {
      const Ms error = std::abs(estimate->offsetMs - transmitter.offsetAt(now));
      if (error > estimate->uncertaintyMs + 0.5) ++outside;
    }
  }
  EXPECT_EQ(outside, 0);
  expectMeasuredWithItsRate(estimator, transmitter, now);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockOffsetEstimatorFarOff,
    ::testing::Values(OffsetRow{"Gaining400ppm", 37, 400}, OffsetRow{"Losing400ppm", -480, -400},
                      OffsetRow{"Gaining2000ppm", -200, 2000},
                      OffsetRow{"Losing2000ppm", 480, -2000}),
    [](const auto& row) { return std::string(row.param.name); });

// Faster than kMaxRatePpm the bracket cannot follow: the estimator says so within two
// minutes instead of starting again and again.
TEST(ClockOffsetEstimator, AClockRunningTooFarOffIsSaidToRunAway) {
  for (const double ratePpm : {3000.0, -5000.0, 20000.0, 500000.0}) {
    SCOPED_TRACE(ratePpm);
    ClockOffsetEstimator estimator;
    poll(estimator, {37, ratePpm}, kStartPcMs, 120);
    EXPECT_TRUE(estimator.runsAway());
    estimator.restart();
    EXPECT_FALSE(estimator.runsAway()) << "a clock set or another port measures afresh";
  }
}

TEST(ClockOffsetEstimator, AJumpStartsTheMeasurementAgain) {
  ClockOffsetEstimator estimator;
  Ms now = poll(estimator, {37, 0}, kStartPcMs, 30);
  ASSERT_TRUE(estimator.estimate());
  // "Stellen": the transmitter is now 5 s ahead. The first sample that says so could be
  // a misread moment; the second makes it a jump.
  const Transmitter set{5037, 0};
  for (int sample = 0; sample < 2; ++sample, now += kTickMs) {
    const Ms readAt = now + kByteOnLineMs;
    EXPECT_FALSE(estimator.add({now, readAt + 2, set.secondOfDayAt(readAt)}));
  }
  EXPECT_FALSE(estimator.estimate()) << "measured again from the jump on";
  now = poll(estimator, set, now, 30);
  ASSERT_TRUE(estimator.estimate());
  EXPECT_NEAR(estimator.estimate()->offsetMs, 5037, 2.0);
  EXPECT_FALSE(estimator.runsAway()) << "one jump is a jump";
}

TEST(ClockOffsetEstimator, AJumpOfAFractionOfASecondIsFound) {
  // Queries placed at the old change see nothing of most such jumps: the edge checks do.
  for (const Ms jumpMs : {300.0, -300.0, 20.0, -20.0, 600.0}) {
    SCOPED_TRACE(jumpMs);
    ClockOffsetEstimator estimator;
    Ms now = poll(estimator, {37, 0}, kStartPcMs, 30);
    ASSERT_TRUE(estimator.estimate());
    now = poll(estimator, {37 + jumpMs, 0}, now, 30, 3);
    ASSERT_TRUE(estimator.estimate());
    EXPECT_NEAR(estimator.estimate()->offsetMs, 37 + jumpMs, 2.0);
  }
}

TEST(ClockOffsetEstimator, AMomentMisreadOnceIsDropped) {
  ClockOffsetEstimator estimator;
  const Transmitter transmitter{37, 0};
  Ms now = poll(estimator, transmitter, kStartPcMs, 30);
  ASSERT_TRUE(estimator.estimate());
  // A query stamped 20 ms after its byte left, just before the transmitter's second
  // changed: its bound lies 20 ms off the bracket.
  const Ms changeAt = std::ceil((now + 37) / 1000) * 1000 - 37;
  const Ms readAt = changeAt - 5;
  EXPECT_FALSE(estimator.add({readAt + 15, readAt + 17, transmitter.secondOfDayAt(readAt)}));
  now = poll(estimator, transmitter, changeAt + kTickMs, 10, 4);
  const auto after = estimator.estimate();
  ASSERT_TRUE(after) << "the lone sample started the measurement again";
  EXPECT_NEAR(after->offsetMs, transmitter.offsetAt(now), 2.0);
}

TEST(ClockOffsetEstimator, AcrossMidnightTheSecondsOfTheDayStillMatch) {
  ClockOffsetEstimator estimator;
  const Ms beforeMidnight = 24.0 * 3600 * 1000 - 10'000;
  poll(estimator, {-37, 0}, beforeMidnight, 30);
  ASSERT_TRUE(estimator.estimate());
  EXPECT_NEAR(estimator.estimate()->offsetMs, -37, 2.0);
}

// With the transmitter's day given, a clock a day ahead at the right time is a day ahead;
// without it the second lies on the PC's day.
TEST(ClockOffsetEstimator, CountsTheTransmittersDayWhenGiven) {
  const Ms dayMs = 24.0 * 3600 * 1000;
  const long long pcDay = 20'000;  // days since 1970 of the made-up PC's date
  const Transmitter transmitter{37, 0};
  for (const long long daysAhead : {0LL, 1LL, -1LL, 3LL}) {
    SCOPED_TRACE(daysAhead);
    ClockOffsetEstimator counted;
    ClockOffsetEstimator ofTheDay;
    for (Ms now = kStartPcMs; now < kStartPcMs + 3000; now += 23) {
      const Ms readAt = now + kByteOnLineMs;
      const int second = transmitter.secondOfDayAt(readAt);
      counted.add({pcDay * dayMs + now, pcDay * dayMs + readAt + 3, second, pcDay + daysAhead});
      ofTheDay.add({pcDay * dayMs + now, pcDay * dayMs + readAt + 3, second});
    }
    ASSERT_TRUE(counted.bracket() && ofTheDay.bracket());
    EXPECT_NEAR(counted.bracket()->offsetMs, 37 + static_cast<Ms>(daysAhead) * dayMs, 20);
    EXPECT_NEAR(ofTheDay.bracket()->offsetMs, 37, 20);
  }
}

TEST(ProbeLateness, LearnsTheTimersHabitButNotAStall) {
  ProbeLateness lateness;
  for (int probe = 0; probe < 30; ++probe) lateness.left(1000.0 * probe, 1000.0 * probe + 3);
  EXPECT_NEAR(lateness.ms(), 3.0, 0.1);
  lateness.left(40'000, 40'000 + 500);  // the machine stalled for half a second
  EXPECT_LE(lateness.ms(), 3.0 + ProbeLateness::kMaxLatenessMs * ProbeLateness::kWeight);
}

}  // namespace
}  // namespace tamrelo::clock
