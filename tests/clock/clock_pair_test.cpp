/*
 * Scripts both clocks for readClocksTogether and checks how often it reads the wall clock, which
 * reading it keeps and which steady time it pairs with that.
 */
#include "clock/clock_pair.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tamrelo::clock {
namespace {

using std::chrono::microseconds;
using Steady = std::chrono::steady_clock;

struct PairCase {
  std::string name;
  std::vector<int> steadyReadsUs;  // in the order they are read: before, after, before, ...
  int wallReadsExpected;
  int wallReadTaken;  // 1 = the first wall read
  // Midpoint of the two steady reads around the wall read taken: 6000 and 6300 give 6150.
  int steadyTakenUs;
};

class ClockPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ClockPairTest, TakesAReadThatWasNotHeldUp) {
  const PairCase& c = GetParam();
  std::size_t steadyIndex = 0;
  int wallReads = 0;
  const QDateTime base(QDate(2026, 12, 16), QTime(14, 3, 5));
  // Each wall read is 1 ms later than the last, so pair.wall tells which one was kept; at() throws
  // if more steady reads are made than the row lists.
  const ClockPair pair = readClocksTogether(
      [&] { return base.addMSecs(++wallReads); },
      [&] { return Steady::time_point(microseconds(c.steadyReadsUs.at(steadyIndex++))); });
  EXPECT_EQ(wallReads, c.wallReadsExpected);
  EXPECT_EQ(pair.wall, base.addMSecs(c.wallReadTaken));
  EXPECT_EQ(pair.steady, Steady::time_point(microseconds(c.steadyTakenUs)));
}

// In the last row the brackets are 5000, 300, 4000, 7000 and 900 us wide, so the second wins after
// five tries.
INSTANTIATE_TEST_SUITE_P(
    Reads, ClockPairTest,
    ::testing::Values(
        PairCase{"QuickReadIsTakenAtOnce", {1000, 1040}, 1, 1, 1020},
        PairCase{"ReadAtTheLimitIsTaken", {0, 200}, 1, 1, 100},
        // Preempted between the steady and the wall read: 8 ms apart, read again.
        PairCase{"HeldUpReadIsReadAgain", {0, 8000, 9000, 9100}, 2, 2, 9050},
        PairCase{"AlwaysHeldUpTakesTheTightest",
                 {0, 5000, 6000, 6300, 7000, 11000, 12000, 19000, 20000, 20900}, 5, 2, 6150}),
    [](const ::testing::TestParamInfo<PairCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::clock
