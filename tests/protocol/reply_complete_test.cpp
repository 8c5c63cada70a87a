/*
 * Checks when the bytes received so far make up a complete reply: the kind of query sets a number
 * of lines, and at least that many must have ended in CR LF before any NUL. The two functions are
 * tested apart, with the line count given to the second as a plain number.
 */
#include "protocol/reply_complete.h"
#include "protocol/request_mode.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace tamrelo::protocol {
namespace {

TEST(ReplyComplete, EachQueryExpectsItsLines) {
  EXPECT_EQ(expectedReplyLines(kClockReply), 4);
  EXPECT_EQ(expectedReplyLines(kClockTestReply), 4);
  EXPECT_EQ(expectedReplyLines(kConfigReply), 8);
  EXPECT_EQ(expectedReplyLines(kDriverClockReply), 4);
  EXPECT_EQ(expectedReplyLines(kDriverConfigReply), 8);
  EXPECT_EQ(expectedReplyLines(kNoReply), 0);
}

TEST(ReplyComplete, CompleteOnlyWithAllLinesEndedByCrLfBeforeAnyNul) {
  // In the NUL row two line ends come before the NUL and two after it, so only 2 of 4 count. Zero
  // expected lines need a rule of their own, as "at least 0" would be true of any input.
  const struct {
    const char* name;
    QByteArray waiting;
    int lines;
    bool complete;
  } cases[] = {
      {"four lines", "12\r\n8\r\n30\r\n5\r\n", 4, true},
      {"more than expected", "12\r\n8\r\n30\r\n5\r\n7\r\n", 4, true},
      {"last line without its LF", "12\r\n8\r\n30\r\n5\r", 4, false},
      {"three lines", "12\r\n8\r\n30\r\n", 4, false},
      {"LF alone ends no line", "12\n8\n30\n5\n", 4, false},
      {"CR LF after a NUL does not count", QByteArray("12\r\n8\r\n\0\r\n5\r\n", 13), 4, false},
      {"eight lines", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n", 8, true},
      {"four of eight", "1\r\n15\r\n0\r\n0\r\n", 8, false},
      {"nothing expected never completes", "12\r\n8\r\n30\r\n5\r\n", 0, false},
      {"empty", "", 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(replyComplete(c.waiting, c.lines), c.complete);
  }
}

}  // namespace
}  // namespace tamrelo::protocol
