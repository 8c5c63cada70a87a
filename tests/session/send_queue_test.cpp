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

std::string taken(SendQueue& queue, SendQueue::TimePoint at) {
  const auto frame = queue.take(at);
  return frame ? frame->bytes.toStdString() : std::string("-");
}

TEST(SendQueue, AQueryWaitsForTheReplyToThePreviousOneAndAPlainFrameOvertakesIt) {
  SendQueue queue(kBaud);
  queue.push(query("A", protocol::kClockTestReply));
  EXPECT_EQ(taken(queue, t0), "A");
  queue.push(query("B", protocol::kConfigReply));
  queue.push(plain("D12345678"));
  EXPECT_TRUE(queue.queryWaits(t0 + 2ms));
  EXPECT_EQ(taken(queue, t0 + 2ms), "D12345678") << "a frame without reply waits for none";
  EXPECT_EQ(taken(queue, t0 + 20ms), "-") << "the poll's reply has not come";
  queue.replyRouted();
  EXPECT_EQ(taken(queue, t0 + 20ms), "B");
  EXPECT_TRUE(queue.empty());
}

TEST(SendQueue, AnUnansweredQueryStopsWaitingAfterTheDeadline) {
  SendQueue queue(kBaud);
  queue.push(query("A", protocol::kClockReply));
  ASSERT_EQ(taken(queue, t0), "A");
  queue.push(query("B", protocol::kConfigReply));
  EXPECT_EQ(queue.nextChance(t0 + 1ms), t0 + SendQueue::kReplyDeadline);
  EXPECT_EQ(taken(queue, t0 + SendQueue::kReplyDeadline - 1ms), "-");
  EXPECT_EQ(taken(queue, t0 + SendQueue::kReplyDeadline), "B");
}

TEST(SendQueue, AFrameWaitsWhileThePreviousOneIsOnTheLine) {
  SendQueue queue(kBaud);
  queue.push(plain("D12345678"));  // 9 bytes: 9.375 ms
  queue.push(plain("D87654321"));
  ASSERT_EQ(taken(queue, t0), "D12345678");
  EXPECT_EQ(taken(queue, t0 + 9ms), "-");
  EXPECT_EQ(queue.nextChance(t0 + 9ms), t0 + 9375us);
  EXPECT_EQ(taken(queue, t0 + 9375us), "D87654321");
}

TEST(SendQueue, AFrameRefusedByTheLineGoesFirstAgain) {
  SendQueue queue(kBaud);
  queue.push(query("A", protocol::kClockReply));
  queue.push(plain("D12345678"));
  Frame refused = *queue.take(t0);
  queue.putBack(refused);
  EXPECT_FALSE(queue.queryWaits(t0)) << "a query that did not leave waits for no reply";
  EXPECT_EQ(taken(queue, t0 + 2ms), "A");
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
  SendQueue queue(kBaud);
  queue.holdLineFor(due);
  const auto pushed = due - row.pushedBeforeDue;
  queue.push(plain("T12345678"));
  std::string order;
  if (taken(queue, pushed) != "-") order += 'T';
  queue.push(clockSet());
  // The set goes at its moment if the line is free, else the moment it is.
  const auto setAt = std::max(due, pushed + 9375us);
  if (taken(queue, setAt) == "CCCCC") order += 'C';
  if (order.size() < 2 && taken(queue, setAt + 5209us) == "T12345678") order += 'T';
  EXPECT_EQ(order, row.order);
  EXPECT_TRUE(queue.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SendQueueHoldTest,
    ::testing::Values(HoldRow{"At0msBefore", 0us, "CT"}, HoldRow{"At5msBefore", 5000us, "CT"},
                      HoldRow{"At9msBefore", 9000us, "CT"},
                      HoldRow{"At9_375msBeforeJustFits", 9375us, "TC"},
                      HoldRow{"At15msBefore", 15000us, "TC"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SendQueue, ClosingThePortForgetsWhatWaits) {
  SendQueue queue(kBaud);
  queue.push(query("A", protocol::kClockReply));
  ASSERT_EQ(taken(queue, t0), "A");
  queue.push(query("B", protocol::kConfigReply));
  queue.holdLineFor(t0 + 5ms);
  queue.clear();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(queue.queryWaits(t0));
  queue.push(plain("D12345678"));
  EXPECT_EQ(taken(queue, t0), "D12345678") << "no hold and no busy line after a close";
}

}  // namespace
}  // namespace tamrelo::session
