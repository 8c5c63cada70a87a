/*
 * Checks which fields a reply is written to, depending on the mode left by the query that asked
 * for it. Each row sends one or more clusters through the reply buffer and the routing, while
 * RecordingTargets notes the calls. The mode is carried from one cluster to the next, because the
 * routing sets it back to 0 once a reply has been used. Calls, errors and modes share one log, so
 * a row fixes their order too.
 */
#include "recording_targets.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"
#include "protocol/request_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace tamrelo::protocol {
namespace {

using test_support::RecordingTargets;

// The lines in these replies are too short to wrap at this width, so the line a value lands on
// depends on CR LF alone.
int fixedWidthPx(QStringView text) { return static_cast<int>(text.size()) * 6; }

struct RouteCase {
  const char* name;
  std::int32_t modeBefore;
  std::vector<QByteArray> clusters;  // routed one after the other
  // Field writes in order; after each cluster "error=<text that is not integer text>"
  // if one was returned,
  // then "mode=<RequestMode>".
  QStringList log;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class ReplyRouterTest : public ::testing::TestWithParam<RouteCase> {};

// Each cluster goes the way the reply handler takes it: clear, add, route.
TEST_P(ReplyRouterTest, WritesTheFieldsOfTheOutstandingQuery) {
  const RouteCase& c = GetParam();
  ReplyBuffer buffer(fixedWidthPx);
  RecordingTargets targets(PcClock{3, 9, 5, 7});
  // The routing changes this variable, so what one cluster leaves here decides how the next is
  // treated.
  std::int32_t mode = c.modeBefore;
  for (const QByteArray& cluster : c.clusters) {
    // Adding appends, so without this the second cluster's values would follow the first one's
    // lines and the routing would read the old values again.
    buffer.clear();
    buffer.add(cluster);
    if (const auto error = routeReply(buffer, mode, targets)) {
      EXPECT_EQ(error->kind, TextError::Kind::NotInteger);
      targets.log.append("error=" + error->text);
    }
    targets.log.append(QStringLiteral("mode=%1").arg(mode));
  }
  EXPECT_EQ(targets.log, c.log);
}

const QByteArray kConfigReplyBytes = "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n";
// The first four lines are start values, parsed as integers; the last four are copied as text.
const QStringList kConfigWrites = {"start0=1",  "start1=15", "start2=0",  "start3=0",
                                   "config0=1", "config1=5", "config2=60", "config3=100"};

// A configuration line that is no integer stops the routing: with "xx" as the third line, start0
// and start1 stay written, nothing after them is, and the mode stays 2, so the next cluster is
// again read as a configuration. A missing line reads as empty text and fails the same way. Clock
// lines are not parsed, so a clock reply cut in two sets the mode to 0 after its first part and
// the second part writes nothing. Start values may be hexadecimal: $1F is 31 and 0x10 is 16.
const RouteCase kRouteCases[] = {
    {"ClockReply", kClockReply, {"12\r\n8\r\n30\r\n5\r\n"},
     {"clock0=12", "clock1=8", "clock2=30", "clock3=5", "mode=0"}},
    {"TwoLineClockReplyEmptiesTheRest", kClockReply, {"12\r\n8\r\n"},
     {"clock0=12", "clock1=8", "clock2=", "clock3=", "mode=0"}},
    {"ClockLinesAreCopiedUnchecked", kClockReply, {" ab\r\n$1\r\n-\r\n99"},
     {"clock0= ab", "clock1=$1", "clock2=-", "clock3=99", "mode=0"}},
    {"LfOnlyIsOneLine", kClockReply, {"12\n8\n30\n5\n"},
     {"clock0=12\n8\n30\n5\n", "clock1=", "clock2=", "clock3=", "mode=0"}},
    {"NulEndsTheReply", kClockReply, {QByteArray("12\r\n8\0\r\n30\r\n5\r\n", 15)},
     {"clock0=12", "clock1=8", "clock2=", "clock3=", "mode=0"}},
    {"ClockReplyRoutesNothingElse", kClockReply, {kConfigReplyBytes},
     {"clock0=1", "clock1=15", "clock2=0", "clock3=0", "mode=0"}},
    {"ConfigReply", kConfigReply, {kConfigReplyBytes}, kConfigWrites + QStringList{"mode=0"}},
    {"ConfigStartValuesAreIntegerText", kConfigReply,
     {"  $1F\r\n25\r\n-3\r\n0x10\r\n 1\r\nfive\r\n\r\n100\r\nextra\r\n"},
     {"start0=31", "start1=25", "start2=-3", "start3=16", "config0= 1", "config1=five",
      "config2=", "config3=100", "mode=0"}},
    {"BadConfigLineStopsAndKeepsTheMode", kConfigReply,
     {"1\r\n15\r\nxx\r\n0\r\n1\r\n5\r\n60\r\n100\r\n", kConfigReplyBytes},
     QStringList{"start0=1", "start1=15",
                 "error=xx", "mode=2"} +
         kConfigWrites + QStringList{"mode=0"}},
    {"SplitClockReplyRoutesTheFirstPartOnly", kClockReply, {"12\r\n8\r\n", "30\r\n5\r\n"},
     {"clock0=12", "clock1=8", "clock2=", "clock3=", "mode=0", "mode=0"}},
    {"SplitConfigReplyFailsAtTheMissingLine", kConfigReply, {"1\r\n15\r\n"},
     {"start0=1", "start1=15", "error=",
      "mode=2"}},
    {"NoReplyExpected", kNoReply, {kConfigReplyBytes}, {"mode=0"}},
    {"UnknownModeOnlyBuffers", 7, {kConfigReplyBytes}, {"mode=7"}},
    {"ClockTestReadsThePcClockFirst", kClockTestReply, {"12\r\n8\r\n30\r\n5\r\n"},
     {"readPc", "test0=12", "test1=8", "test2=30", "test3=5", "testPc=3 9 5 7", "mode=0"}},
    {"ConfigReplyInClockTestMode", kClockTestReply, {kConfigReplyBytes},
     {"readPc", "test0=1", "test1=15", "test2=0", "test3=0", "testPc=3 9 5 7", "mode=0"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ReplyRouterTest, ::testing::ValuesIn(kRouteCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::protocol
