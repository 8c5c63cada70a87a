#include "clock/offset_rate_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tamrelo::clock {
namespace {

using Range = OffsetRateRegion::Range;

constexpr double kStartPcMs = 1.8e12;  // the PC's clock as localMs gives it
constexpr double kPerMillion = 1e-6;

TEST(OffsetRateRegion, WithOneSampleTheOffsetMovesAsFastAsTheLargestRate) {
  OffsetRateRegion region;
  region.reset({-3, 5}, kStartPcMs, 2500);
  EXPECT_DOUBLE_EQ(region.offsetAt(kStartPcMs).lo, -3);
  EXPECT_DOUBLE_EQ(region.offsetAt(kStartPcMs).hi, 5);
  // A second later, 2.5 ms either way.
  EXPECT_NEAR(region.offsetAt(kStartPcMs + 1000).lo, -5.5, 1e-9);
  EXPECT_NEAR(region.offsetAt(kStartPcMs + 1000).hi, 7.5, 1e-9);
  EXPECT_NEAR(region.rate().lo, -2500 * kPerMillion, 1e-15);
  EXPECT_NEAR(region.rate().hi, 2500 * kPerMillion, 1e-15);
}

// Two samples ten seconds apart, each ±1 ms, bound the rate to what the pair allows, and
// the offset between them to what that rate allows.
TEST(OffsetRateRegion, TwoSamplesBoundTheRateBetweenThem) {
  OffsetRateRegion region;
  region.reset({36, 38}, kStartPcMs, 2500);
  ASSERT_TRUE(region.cut({38, 40}, kStartPcMs + 10'000));  // 200 ppm in the middle
  EXPECT_NEAR(region.rate().lo, 0.0, 1e-12);
  EXPECT_NEAR(region.rate().hi, 400 * kPerMillion, 1e-12);
  const Range halfway = region.offsetAt(kStartPcMs + 5'000);
  EXPECT_NEAR(halfway.lo, 37, 1e-9);
  EXPECT_NEAR(halfway.hi, 39, 1e-9);
  // Ten seconds on, where the pair leads: from 36 at 400 ppm, or from 38 standing still.
  const Range later = region.offsetAt(kStartPcMs + 20'000);
  EXPECT_NEAR(later.lo, 38, 1e-9);
  EXPECT_NEAR(later.hi, 44, 1e-9);
}

TEST(OffsetRateRegion, ASampleThatLeavesNothingChangesNothing) {
  OffsetRateRegion region;
  region.reset({36, 38}, kStartPcMs, 250);
  ASSERT_TRUE(region.cut({36.5, 37.5}, kStartPcMs + 10'000));
  const Range before = region.offsetAt(kStartPcMs + 20'000);
  EXPECT_FALSE(region.cut({50, 51}, kStartPcMs + 20'000));
  EXPECT_FALSE(region.cut({20, 21}, kStartPcMs + 20'000));
  EXPECT_DOUBLE_EQ(region.offsetAt(kStartPcMs + 20'000).lo, before.lo);
  EXPECT_DOUBLE_EQ(region.offsetAt(kStartPcMs + 20'000).hi, before.hi);
  // One that touches it at an edge leaves that edge.
  EXPECT_TRUE(region.cut({before.hi, before.hi + 5}, kStartPcMs + 20'000));
  EXPECT_NEAR(region.offsetAt(kStartPcMs + 20'000).lo, before.hi, 1e-6);
}

// Samples of a steady clock, each a random bracket around its true offset: the truth
// stays within the region, and after ten minutes the rate is known to a few ppm.
TEST(OffsetRateRegion, KeepsTheTruthAndNarrowsOnIt) {
  const struct {
    const char* name;
    double offsetMs;
    double ratePpm;
  } cases[] = {
      {"in step", 0, 0},
      {"a day ahead, gaining", 86'400'037, 20},
      {"behind, losing fast", -480, -2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> below(0.0, 3.0);
    const auto truth = [&](double pc) {
      return c.offsetMs + c.ratePpm * kPerMillion * (pc - kStartPcMs);
    };
    OffsetRateRegion region;
    region.reset({truth(kStartPcMs) - 400, truth(kStartPcMs) + 600}, kStartPcMs, 2500);
    for (double pc = kStartPcMs + 250; pc < kStartPcMs + 600'000; pc += 250) {
      ASSERT_TRUE(region.cut({truth(pc) - below(random), truth(pc) + below(random)}, pc));
      const Range offset = region.offsetAt(pc);
      ASSERT_LE(offset.lo, truth(pc) + 1e-6);
      ASSERT_GE(offset.hi, truth(pc) - 1e-6);
    }
    const Range rate = region.rate();
    EXPECT_LE(rate.lo, c.ratePpm * kPerMillion + 1e-12);
    EXPECT_GE(rate.hi, c.ratePpm * kPerMillion - 1e-12);
    EXPECT_LT(rate.halfWidth(), 2 * kPerMillion);
    EXPECT_LT(region.offsetAt(kStartPcMs + 600'000).halfWidth(), 0.5);
  }
}

}  // namespace
}  // namespace tamrelo::clock
