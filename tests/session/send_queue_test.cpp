#include "session/send_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using Frame = SendQueue::Frame;
using Kind = Frame::Kind;

constexpr int kBaud = 9600;  // a byte is 1041.7 us on the line
const SendQueue::TimePoint t0{std::chrono::seconds(100)};

Frame query(const char* letter, std::int32_t mode) { return {letter, Kind::Query, mode}; }
Frame plain(const QByteArray& bytes) { return {bytes, Kind::Plain, protocol::kNoReply}; }
Frame clockSet() { return {QByteArray(5, 'C'), Kind::ClockSet, protocol::kNoReply}; }

// The queue and the session's record of the query in flight, which the session fills
// once a query has left.
struct Line {
  QueryInFlight inFlight;
  SendQueue queue{kBaud, inFlight};
};

std::string taken(Line& line, SendQueue::TimePoint at) {
  const auto frame = line.queue.take(at);
  if (frame && frame->kind == Kind::Query) line.inFlight.sent(frame->mode, at);
  return frame ? frame->bytes.toStdString() : std::string("-");
}

TEST(SendQueue, AQueryWaitsForTheReplyToThePreviousOneAndAPlainFrameOvertakesIt) {
  Line line;
  line.queue.push(query("A", protocol::kClockTestReply));
  EXPECT_EQ(taken(line, t0), "A");
  line.queue.push(query("B", protocol::kConfigReply));
  line.queue.push(plain("D12345678"));
  EXPECT_EQ(taken(line, t0 + 2ms), "D12345678") << "a frame without reply waits for none";
  EXPECT_EQ(taken(line, t0 + 20ms), "-") << "the poll's reply has not come";
  line.inFlight.end();  // the reply was routed
  EXPECT_EQ(taken(line, t0 + 20ms), "B");
  EXPECT_TRUE(line.queue.empty());
}

TEST(SendQueue, AnUnansweredQueryStopsWaitingAfterTheDeadline) {
  Line line;
  line.queue.push(query("A", protocol::kClockReply));
  ASSERT_EQ(taken(line, t0), "A");
  line.queue.push(query("B", protocol::kConfigReply));
  EXPECT_EQ(line.queue.nextChance(t0 + 1ms), t0 + QueryInFlight::kReplyDeadlineMs);
  EXPECT_EQ(taken(line, t0 + QueryInFlight::kReplyDeadlineMs - 1ms), "-");
  EXPECT_EQ(taken(line, t0 + QueryInFlight::kReplyDeadlineMs), "B");
}

TEST(SendQueue, AFrameWaitsWhileThePreviousOneIsOnTheLine) {
  Line line;
  line.queue.push(plain("D12345678"));  // 9 bytes: 9.375 ms
  line.queue.push(plain("D87654321"));
  ASSERT_EQ(taken(line, t0), "D12345678");
  EXPECT_EQ(taken(line, t0 + 9ms), "-");
  EXPECT_EQ(line.queue.nextChance(t0 + 9ms), t0 + 9375us);
  EXPECT_EQ(taken(line, t0 + 9375us), "D87654321");
}

TEST(SendQueue, AFrameRefusedByTheLineGoesFirstAgain) {
  Line line;
  line.queue.push(query("A", protocol::kClockReply));
  line.queue.push(plain("D12345678"));
  Frame refused = *line.queue.take(t0);
  line.queue.putBack(refused);
  EXPECT_FALSE(line.inFlight.waits(t0)) << "a query that did not leave waits for no reply";
  EXPECT_EQ(taken(line, t0 + 2ms), "A");
}

// The driver refused a frame because it still held the previous one's last bytes; the
// refused frame never went on the line, so its retry may go at once, whatever its length.
TEST(SendQueue, ARefusedFrameMayBeTriedAgainAtOnce) {
  const struct {
    const char* name;
    Frame frame;
  } cases[] = {
      {"clock set", clockSet()},
      {"configuration frame", plain("D12345678")},
      {"query", query("A", protocol::kClockReply)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Line line;
    line.queue.push(c.frame);
    Frame refused = *line.queue.take(t0);
    line.queue.putBack(refused);
    EXPECT_EQ(line.queue.nextChance(t0), std::nullopt) << "it may go now, not later";
    EXPECT_EQ(taken(line, t0), c.frame.bytes.toStdString());
  }
}

// A clock set is due 10 ms after t0; a configuration frame is 9.375 ms on the line.
struct HoldRow {
  const char* name;
  std::chrono::microseconds pushedBeforeDue;
  const char* order;  // what leaves, in order: T the transfer, C the set
};

class SendQueueHoldTest : public ::testing::TestWithParam<HoldRow> {};

TEST_P(SendQueueHoldTest, AFrameThatWouldStillBeOnTheLineWhenTheSetIsDueWaitsForIt) {
  const HoldRow& row = GetParam();
  const auto due = t0 + 10ms;
  Line line;
  line.queue.holdLineFor(due);
  const auto pushed = due - row.pushedBeforeDue;
  line.queue.push(plain("T12345678"));
  std::string order;
  if (taken(line, pushed) != "-") order += 'T';
  line.queue.push(clockSet());
  // The set goes at its moment if the line is free, else the moment it is.
  const auto setAt = std::max(due, pushed + 9375us);
  if (taken(line, setAt) == "CCCCC") order += 'C';
  if (order.size() < 2 && taken(line, setAt + 5209us) == "T12345678") order += 'T';
  EXPECT_EQ(order, row.order);
  EXPECT_TRUE(line.queue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendQueueHoldTest,
    ::testing::Values(HoldRow{"At0msBefore", 0us, "CT"}, HoldRow{"At5msBefore", 5000us, "CT"},
                      HoldRow{"At9msBefore", 9000us, "CT"},
                      HoldRow{"At9_375msBeforeJustFits", 9375us, "TC"},
                      HoldRow{"At15msBefore", 15000us, "TC"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SendQueue, ClosingThePortForgetsWhatWaits) {
  Line line;
  line.queue.push(query("A", protocol::kClockReply));
  ASSERT_EQ(taken(line, t0), "A");
  line.queue.push(query("B", protocol::kConfigReply));
  line.queue.holdLineFor(t0 + 5ms);
  line.queue.clear();
  EXPECT_TRUE(line.queue.empty());
  line.queue.push(plain("D12345678"));
  EXPECT_EQ(taken(line, t0), "D12345678") << "no hold and no busy line after a close";
}

// After "Stop" no poll leaves: the polls that wait for their turn are dropped, every
// other frame keeps its place.
TEST(SendQueue, DroppingThePollsKeepsEveryOtherFrameInItsOrder) {
  Line line;
  line.queue.push(query("A", protocol::kClockTestReply));
  line.queue.push(plain("D12345678"));
  line.queue.push(query("B", protocol::kConfigReply));
  line.queue.push(query("A", protocol::kClockTestReply));
  line.queue.push(query("A", protocol::kClockCheckReply));
  line.queue.dropQueries(protocol::kClockTestReply);
  std::string order;
  for (auto at = t0; !line.queue.empty(); at += 2s) {
    const auto frame = line.queue.take(at);
    ASSERT_TRUE(frame);
    order += frame->bytes.toStdString() + '/' + std::to_string(frame->mode) + ' ';
  }
  EXPECT_EQ(order, "D12345678/0 B/2 A/5 ");
}

}  // namespace
}  // namespace tamrelo::session
