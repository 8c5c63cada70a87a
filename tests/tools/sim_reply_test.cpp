/*
 * Checks how a simulated reply is written out as text, planned as timed bursts and shown in logs.
 * The reply texts that formatReply must produce are also the input of the burst table, where a row
 * pairs fault options with the bursts planReply should return. The current time is passed in as a
 * constant, so due times compare exactly and nothing waits.
 */
#include "tools/sim_reply.h"

#include <gtest/gtest.h>

namespace tamrelo::sim {

// GoogleTest finds this by argument-dependent lookup, so it stays outside the unnamed namespace
// below.
void PrintTo(const Burst& b, std::ostream* os) {
  *os << b.due.time_since_epoch().count() << "ns \"" << printable(b.bytes) << "\"";
}

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const TimePoint kNow = TimePoint{} + 50h;
const std::string kClockReply = "3\r\n9\r\n5\r\n7\r\n";
const std::string kConfigReply = "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n";

TEST(Reply, OneDecimalValuePerLineEndedByCrLf) {
  EXPECT_EQ(formatReply({3, 9, 5, 7}), kClockReply);
  EXPECT_EQ(formatReply({1, 15, 0, 0, 1, 5, 60, 100}), kConfigReply);
  EXPECT_EQ(formatReply({255, 0}), "255\r\n0\r\n");
}

struct PlanCase {
  const char* name;
  Options options;
  std::string reply;
  std::vector<Burst> bursts;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const PlanCase& row, std::ostream* os) { *os << row.name; }

Options with(std::function<void(Options&)> change) {
  Options o;
  change(o);
  return o;
}

class PlanReplyTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanReplyTest, Bursts) {
  EXPECT_EQ(planReply(GetParam().reply, GetParam().options, kNow), GetParam().bursts);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PlanReplyTest,
    testing::Values(
        PlanCase{"OneBurstAtOnce", {}, kClockReply, {{kNow, kClockReply}}},
        PlanCase{"Delayed", with([](Options& o) { o.replyDelay = 400ms; }), kClockReply, {{kNow + 400ms, kClockReply}}},
        PlanCase{"NoReply", with([](Options& o) { o.noReply = true; }), kClockReply, {}},
        PlanCase{"ClockSplitTwoAndTwoLines", with([](Options& o) { o.splitGap = 300ms; }), kClockReply,
                 {{kNow, "3\r\n9\r\n"}, {kNow + 300ms, "5\r\n7\r\n"}}},
        PlanCase{"ConfigSplitFourAndFourLinesAfterDelay",
                 with([](Options& o) {
                   // A gap of zero still splits: two bursts with the same due time, where an unset
                   // gap gives one.
                   o.splitGap = 0ms;
                   o.replyDelay = 20ms;
                 }),
                 kConfigReply, {{kNow + 20ms, "1\r\n15\r\n0\r\n0\r\n"}, {kNow + 20ms, "1\r\n5\r\n60\r\n100\r\n"}}},
        PlanCase{"GarbageInTheFirstBurst",
                 with([](Options& o) {
                   // The s suffix keeps the zero byte, at which a plain literal would end. Garbage
                   // does not count towards the split, which still falls after two lines.
                   o.garbage = "\xFF\x00"s;
                   o.splitGap = 10ms;
                 }),
                 kClockReply, {{kNow, "\xFF\x00" "3\r\n9\r\n"s}, {kNow + 10ms, "5\r\n7\r\n"}}}),
    [](const testing::TestParamInfo<PlanCase>& row) { return row.param.name; });

TEST(Reply, LogTextsShowEveryByte) {
  EXPECT_EQ(printable("12\r\n\\A\x00\xFF"s), R"(12\r\n\\A\x00\xFF)");
  // 0xFF must come out as two digits, even where char is signed.
  EXPECT_EQ(hex("C\x03\xFF"), "43 03 FF");
}

}  // namespace
}  // namespace tamrelo::sim
