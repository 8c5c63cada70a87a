/*
 * Checks when bytes waiting on a line are closed into a cluster. The rule is told how many bytes
 * wait and what time it is, so made-up times can test its limits to the nanosecond without
 * sleeping. The first look that sees bytes after an empty queue sets the reference, later looks
 * measure from it, and taken() or restart() drop it. The tables cover the decision and the timer
 * wait, the single tests the order of calls.
 */
#include "link/cluster_rule.h"

#include <gtest/gtest.h>

#include <limits>

namespace tamrelo::link {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using Clock = ClusterRule::Clock;

// Made-up time: an arbitrary origin far from the clock's epoch.
const Clock::time_point kT0 = Clock::time_point(std::chrono::hours(1000));

// A rule that has seen the empty queue once and then the first bytes at kT0.
ClusterRule filling(int firstBytes, ClusterRule::Limits limits = ClusterRule::Limits()) {
  // The empty look has to come first: it establishes that the line was idle, so the bytes at kT0
  // are new ones. After a restart without it, bytes count as having waited already and close at
  // once.
  ClusterRule rule(limits);
  rule.look(0, kT0 - milliseconds(500));
  EXPECT_FALSE(rule.look(firstBytes, kT0));
  return rule;
}

struct LookCase {
  const char* name;
  int waiting;
  nanoseconds sinceFirstByte;
  bool receiveError;
  bool closes;
};

class ClusterRuleLook : public ::testing::TestWithParam<LookCase> {};

// The rule starts with one byte, and the case's count is given only at the second look. The
// allowed wait must therefore follow the bytes waiting now, not those that set the reference.
TEST_P(ClusterRuleLook, ClosesOnlyStrictlyAfterTheAllowedWaitOrAtTheSizeLimit) {
  const LookCase& c = GetParam();
  ClusterRule rule = filling(1);
  EXPECT_EQ(rule.look(c.waiting, kT0 + c.sinceFirstByte, c.receiveError), c.closes);
}

// n bytes may wait n * 1.1 ms + 250 ms: 12 bytes 263.2 ms, 1 byte 251.1 ms.
INSTANTIATE_TEST_SUITE_P(
    Table, ClusterRuleLook,
    ::testing::Values(
        LookCase{"TwelveBytesJustBefore", 12, microseconds(263'199), false, false},
        LookCase{"TwelveBytesExactlyAtTheLimit", 12, microseconds(263'200), false, false},
        LookCase{"TwelveBytesOneNanosecondAfter", 12, microseconds(263'200) + nanoseconds(1),
                 false, true},
        LookCase{"OneByteAtItsLimit", 1, microseconds(251'100), false, false},
        LookCase{"OneByteAfterItsLimit", 1, microseconds(251'101), false, true},
        LookCase{"MoreBytesMoveTheLimit", 100, milliseconds(300), false, false},  // 360 ms
        LookCase{"JustBelowTheSizeLimit", 3071, milliseconds(1), false, false},
        LookCase{"AtTheSizeLimit", 3072, milliseconds(0), false, true},
        LookCase{"AboveTheSizeLimit", 4096, milliseconds(0), false, true},
        LookCase{"ReceiveErrorClosesAtOnce", 5, milliseconds(1), true, true},
        LookCase{"NothingWaitingNeverCloses", 0, milliseconds(10'000), false, false}),
    [](const ::testing::TestParamInfo<LookCase>& row) { return std::string(row.param.name); });

// 12 bytes may wait 13.2 ms + 250 ms = 263.2 ms. Being exactly at the limit is still allowed, so
// the closing time lies one nanosecond later, and a look at that moment must already close.
TEST(ClusterRule, ClosingTimeIsTheFirstMomentPastTheAllowedWait) {
  ClusterRule rule = filling(12);
  const Clock::time_point closing = rule.closingTime(12);
  EXPECT_EQ(closing - kT0, microseconds(263'200) + nanoseconds(1));
  EXPECT_FALSE(rule.look(12, closing - nanoseconds(1)));
  EXPECT_TRUE(rule.look(12, closing));
}

// The limits are given by position: microseconds per byte, extra delay in milliseconds, then the
// size limit in bytes.
struct TimerWaitCase {
  const char* name;
  ClusterRule::Limits limits;
  int waiting;
  nanoseconds sinceFirstByte;
  int waitMs;
};

// Names the row in failures instead of dumping its bytes.
void PrintTo(const TimerWaitCase& row, std::ostream* os) { *os << row.name; }

class ClusterRuleTimerWait : public ::testing::TestWithParam<TimerWaitCase> {};

// The wait is in whole milliseconds and rounded up, because a timer that fired early would find
// the cluster still open. After 200 ms, 63.2 ms and 1 ns are left, which gives 64.
TEST_P(ClusterRuleTimerWait, WakesAtTheClosingTimeWithinATimersRange) {
  const TimerWaitCase& c = GetParam();
  ClusterRule rule = filling(1, c.limits);
  EXPECT_EQ(rule.timerWaitMs(c.waiting, kT0 + c.sinceFirstByte), c.waitMs);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Table, ClusterRuleTimerWait,
    ::testing::Values(
        // 12 bytes close 263.2 ms + 1 ns after the first byte: rounded up, not down.
        TimerWaitCase{"RoundsUp", {}, 12, milliseconds(0), 264},
        TimerWaitCase{"CountsFromTheFirstByte", {}, 12, milliseconds(200), 64},
        TimerWaitCase{"OverdueIsZero", {}, 12, milliseconds(500), 0},
        TimerWaitCase{"LargestExtraDelay", {1100, kIntMax, 3072}, 12, milliseconds(0), kIntMax},
        TimerWaitCase{"LargestCharDelay", {kIntMax, 250, 3072}, 3000, milliseconds(0), kIntMax},
        TimerWaitCase{"JustBelowTheRange", {0, kIntMax - 1, 3072}, 1, milliseconds(0), kIntMax}),
    [](const ::testing::TestParamInfo<TimerWaitCase>& row) { return std::string(row.param.name); });

// The hour of idling must not count, or the first 4 bytes would close at once. Nor may the look at
// 200 ms move the reference, or the 8 bytes would still be allowed to wait at 259 ms.
TEST(ClusterRule, ReferenceIsTheFirstByteAfterAnEmptyQueueNotEarlierLooks) {
  ClusterRule rule;
  rule.look(0, kT0 - std::chrono::hours(1));  // an idle line for an hour
  EXPECT_FALSE(rule.look(4, kT0));
  EXPECT_FALSE(rule.look(8, kT0 + milliseconds(200)));  // still counted from kT0
  EXPECT_TRUE(rule.look(8, kT0 + milliseconds(259)));   // 8 * 1.1 + 250 = 258.8
  EXPECT_EQ(rule.firstByteTime(), kT0) << "the cluster's first byte, not its closing look";
}

TEST(ClusterRule, AfterATakeTheNextBytesStartAFreshReference) {
  ClusterRule rule = filling(12);
  ASSERT_TRUE(rule.look(12, kT0 + milliseconds(264)));
  // Without this call the old reference would stay, and the bytes seen at 300 ms would already be
  // past their 263.2 ms.
  rule.taken();
  EXPECT_FALSE(rule.firstByteTime()) << "no bytes seen since the take";
  const Clock::time_point next = kT0 + milliseconds(300);
  EXPECT_FALSE(rule.look(12, next));
  EXPECT_EQ(rule.firstByteTime(), next);
  EXPECT_FALSE(rule.look(12, next + milliseconds(263)));
  EXPECT_TRUE(rule.look(12, next + milliseconds(264)));
}

TEST(ClusterRule, BytesWaitingAtOpenComeOutAtTheFirstLook) {
  ClusterRule rule;
  rule.restart();
  EXPECT_TRUE(rule.look(3, kT0));
  EXPECT_EQ(rule.firstByteTime(), kT0) << "when they came is unknown: first seen now";

  // An empty first look ends that: later bytes wait by the rule.
  rule.restart();
  // The empty look returns false and also uses up the restart, so the 3 bytes after it are treated
  // as newly arrived.
  EXPECT_FALSE(rule.look(0, kT0));
  EXPECT_FALSE(rule.look(3, kT0 + milliseconds(1)));
}

TEST(ClusterRule, ChangedLimitsApplyToBytesAlreadyWaiting) {
  ClusterRule rule = filling(10);
  EXPECT_FALSE(rule.look(10, kT0 + milliseconds(100)));
  rule.setLimits({1100, 50, 3072});  // 10 bytes now may wait 61 ms
  // The same count at the same moment as before, so only the new limits can have changed the
  // answer: 100 ms is past 61 ms.
  EXPECT_TRUE(rule.look(10, kT0 + milliseconds(100)));

  ClusterRule small = filling(10, {1100, 250, 16});
  // 16 bytes could wait 267.6 ms by time, so at 1 ms it is the size limit of 16 that closes them.
  EXPECT_TRUE(small.look(16, kT0 + milliseconds(1)));
}

}  // namespace
}  // namespace tamrelo::link
