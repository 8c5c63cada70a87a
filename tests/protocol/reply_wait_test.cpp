/*
 * Checks how long a query waits for its reply and when it counts as unanswered, which is 1.5 s
 * after it was sent. Both the time of sending and the time of asking are passed in, so no test has
 * to sleep. Sending starts a wait, and a routed reply or forget() ends it. Clock test ticks can go
 * unanswered too, but do not count as a waiting main-window query.
 */
#include "protocol/reply_wait.h"
#include "protocol/request_mode.h"

#include <gtest/gtest.h>

namespace tamrelo::protocol {
namespace {

using namespace std::chrono_literals;
using TimePoint = ReplyWait::TimePoint;

const TimePoint t0 = TimePoint(100s);

TEST(ReplyWaitTest, AMainWindowQueryWaitsUntilItsReplyOrTheDeadline) {
  struct Row {
    const char* what;
    std::int32_t mode;
    bool replied;
    std::chrono::milliseconds after;
    bool mainWaits;
    bool unanswered;
  };
  const Row rows[] = {
      {"clock query, just sent", kClockReply, false, 0ms, true, false},
      {"clock query, just before the deadline", kClockReply, false, 1499ms, true, false},
      {"clock query, at the deadline", kClockReply, false, 1500ms, false, true},
      {"configuration query, 1 s later", kConfigReply, false, 1000ms, true, false},
      {"configuration query, answered", kConfigReply, true, 10ms, false, false},
      {"clock test tick: never holds the polling back", kClockTestReply, false, 10ms, false,
       false},
      {"clock test tick, unanswered", kClockTestReply, false, 1600ms, false, true},
      {"answered clock query stays answered", kClockReply, true, 5000ms, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ReplyWait wait;
    wait.querySent(row.mode, t0);
    if (row.replied) wait.replyRouted();
    // The deadline itself is already too late: at 1499 ms the query still waits, at 1500 ms it is
    // unanswered.
    EXPECT_EQ(wait.mainWindowQueryWaits(t0 + row.after), row.mainWaits);
    EXPECT_EQ(wait.unanswered(t0 + row.after), row.unanswered);
  }
}

TEST(ReplyWaitTest, TheOldestUnansweredQueryCountsAndAReplyAnswersAll) {
  ReplyWait wait;
  EXPECT_FALSE(wait.deadline());
  // Polling sends every 250 ms: the deadline runs from the first query not answered.
  for (int tick = 0; tick < 8; ++tick) wait.querySent(kClockTestReply, t0 + tick * 250ms);
  // The ticks go out from 0 to 1750 ms. If each one moved the deadline, it would stand at 3250 ms
  // here and steady polling would push it off forever.
  EXPECT_EQ(wait.deadline(), t0 + 1500ms);
  EXPECT_TRUE(wait.unanswered(t0 + 1750ms));

  // A main-window query sent amid unanswered ticks waits its own 1.5 s.
  wait.querySent(kClockReply, t0 + 1800ms);
  // Sent at 1800 ms, this query waits until 3300 ms, although the oldest tick ran out at 1500 ms.
  EXPECT_TRUE(wait.mainWindowQueryWaits(t0 + 3000ms));
  EXPECT_FALSE(wait.mainWindowQueryWaits(t0 + 3300ms));

  wait.replyRouted();
  EXPECT_FALSE(wait.unanswered(t0 + 10s));
  EXPECT_FALSE(wait.deadline());

  wait.querySent(kClockTestReply, t0 + 20s);
  EXPECT_EQ(wait.deadline(), t0 + 21500ms);
  wait.forget();  // the port closed: no reply can come
  EXPECT_FALSE(wait.unanswered(t0 + 30s));
}

}  // namespace
}  // namespace tamrelo::protocol
