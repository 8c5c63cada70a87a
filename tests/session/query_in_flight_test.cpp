/*
 * Checks the record of the one query a session waits on, using hand-made moments instead of a
 * running clock. sent() stores a mode and a moment, which give the asker and a deadline 1500 ms
 * later. The record is then closed by end() when a reply came, or by endIfDue() once the deadline
 * is reached. waits() and requestMode() are looked at before that last call, because between the
 * deadline and the call that acts on it they tell different things.
 */
#include "session/query_in_flight.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using TimePoint = QueryInFlight::TimePoint;
using protocol::kClockCheckReply;
using protocol::kClockReply;
using protocol::kClockTestReply;
using protocol::kConfigCheckReply;
using protocol::kConfigReply;
using protocol::kNoReply;

const TimePoint t0 = TimePoint(100s);

// One query sent at t0, perhaps answered, looked at later.
struct WaitRow {
  const char* name;
  std::int32_t mode;
  Asker forWhom;
  // Only its presence counts: when set, the test calls end() before looking, and end() takes no
  // moment.
  std::optional<std::chrono::milliseconds> repliedAfter;
  std::chrono::milliseconds lookedAt;
  bool waits;
  // At 1500 ms waits() is already false while the mode is still kConfigReply: looking at the
  // record does not close it.
  std::int32_t requestMode;  // before the deadline is acted on
  bool endsAtTheDeadline;    // endIfDue ends it, and RequestMode is 0 after
};

class QueryInFlightWaitTest : public ::testing::TestWithParam<WaitRow> {};

TEST_P(QueryInFlightWaitTest, AQueryWaitsUntilItsReplyOrItsDeadline) {
  const WaitRow& row = GetParam();
  QueryInFlight inFlight;
  inFlight.sent(row.mode, t0);
  ASSERT_TRUE(inFlight.query());
  EXPECT_EQ(inFlight.query()->forWhom, row.forWhom);
  EXPECT_EQ(inFlight.deadline(), t0 + 1500ms);
  if (row.repliedAfter) {
    const auto ended = inFlight.end();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->mode, row.mode);
    EXPECT_EQ(ended->sentAt, t0);
  }
  const TimePoint now = t0 + row.lookedAt;
  EXPECT_EQ(inFlight.waits(now), row.waits);
  EXPECT_EQ(inFlight.requestMode(), row.requestMode);

  // The deadline itself counts as due: 1499 ms leaves the query waiting, 1500 ms ends it. An
  // answered query yields nothing here, even at 5000 ms, so a reply is not followed by a timeout.
  const auto expired = inFlight.endIfDue(now);
  EXPECT_EQ(expired.has_value(), row.endsAtTheDeadline);
  if (expired) {
    EXPECT_EQ(expired->mode, row.mode);
  }
  if (row.endsAtTheDeadline || row.repliedAfter) {
    EXPECT_EQ(inFlight.requestMode(), kNoReply);
    EXPECT_FALSE(inFlight.deadline());
    EXPECT_FALSE(inFlight.endIfDue(now + 10s)) << "a query ends once";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, QueryInFlightWaitTest,
    ::testing::Values(
        WaitRow{"ClockJustSent", kClockReply, Asker::MainWindow, {}, 0ms, true, kClockReply, false},
        WaitRow{"ClockJustBeforeTheDeadline", kClockReply, Asker::MainWindow, {}, 1499ms, true,
                kClockReply, false},
        WaitRow{"ConfigurationAtTheDeadline", kConfigReply, Asker::MainWindow, {}, 1500ms, false,
                kConfigReply, true},
        WaitRow{"PollLongAfterTheDeadline", kClockTestReply, Asker::ClockTest, {}, 60s, false,
                kClockTestReply, true},
        WaitRow{"ConfigurationAnswered", kConfigReply, Asker::MainWindow, 10ms, 20ms, false,
                kNoReply, false},
        WaitRow{"AnsweredStaysAnsweredPastTheDeadline", kClockReply, Asker::MainWindow, 10ms,
                5000ms, false, kNoReply, false},
        WaitRow{"ConfigurationReadBack", kConfigCheckReply, Asker::ReadBack, {}, 1000ms, true,
                kConfigCheckReply, false},
        WaitRow{"ClockCheckAtTheDeadline", kClockCheckReply, Asker::ReadBack, {}, 1500ms, false,
                kClockCheckReply, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(QueryInFlightTest, TheNextQueryWaitsFromItsOwnMoment) {
  QueryInFlight inFlight;
  EXPECT_EQ(inFlight.requestMode(), kNoReply);
  EXPECT_FALSE(inFlight.waits(t0));
  EXPECT_FALSE(inFlight.end()) << "nothing waited";

  inFlight.sent(kClockTestReply, t0);
  ASSERT_TRUE(inFlight.endIfDue(t0 + 1500ms));
  inFlight.sent(kConfigReply, t0 + 2s);
  // Counted from the second query's own sending: 2000 + 1500 = 3500 ms.
  EXPECT_EQ(inFlight.deadline(), t0 + 3500ms);
  EXPECT_FALSE(inFlight.endIfDue(t0 + 3s)) << "the earlier deadline does not end it";
  EXPECT_EQ(inFlight.requestMode(), kConfigReply);
}

}  // namespace
}  // namespace tamrelo::session
