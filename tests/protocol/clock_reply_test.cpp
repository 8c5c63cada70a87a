/*
 * Checks how four lines of text are read as a day, hour, minute and second. The first test sends
 * one table through both forms of readClockReply, the one taking a ReplyBuffer and the one taking
 * raw bytes, and expects the same clock or the same error from each. An error holds the index of
 * the refused line, counted from 0, and its text. The last test covers the conversion of a clock
 * to seconds since midnight.
 */
#include "protocol/clock_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tamrelo::protocol {
namespace {

// The buffer measures text through the function it is given. Here each UTF-16 unit counts as 1, so
// no font metrics are involved.
ReplyBuffer bufferWith(const QByteArray& reply) {
  ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(reply);
  return buffer;
}

TEST(ClockReply, FourLinesInTheirRangesAreAClockAnythingElseNamesTheLine) {
  const struct {
    const char* name;
    QByteArray reply;
    std::optional<TransmitterClock> clock;
    NotAClock notAClock;  // when no clock
  } cases[] = {
      {"a clock", "3\r\n9\r\n5\r\n7\r\n", TransmitterClock{3, 9, 5, 7}, {}},
      {"the ends of each range", "31\r\n23\r\n59\r\n59\r\n", TransmitterClock{31, 23, 59, 59}, {}},
      {"integer text counts", " +1\r\n$0\r\n0x3b\r\n00\r\n", TransmitterClock{1, 0, 59, 0}, {}},
      {"six digits of noise as the day", "999999\r\n9\r\n5\r\n7\r\n", std::nullopt, {0, "999999"}},
      {"six digits of noise as the hour", "3\r\n999999\r\n5\r\n7\r\n", std::nullopt,
       {1, "999999"}},
      {"the largest integer as the second", "3\r\n9\r\n5\r\n2147483647\r\n", std::nullopt,
       {3, "2147483647"}},
      {"day 0", "0\r\n9\r\n5\r\n7\r\n", std::nullopt, {0, "0"}},
      {"hour 24", "3\r\n24\r\n5\r\n7\r\n", std::nullopt, {1, "24"}},
      {"a negative minute", "3\r\n9\r\n-1\r\n7\r\n", std::nullopt, {2, "-1"}},
      {"second 60", "3\r\n9\r\n5\r\n60\r\n", std::nullopt, {3, "60"}},
      {"a word", "3\r\nneun\r\n5\r\n7\r\n", std::nullopt, {1, "neun"}},
      {"a line missing", "3\r\n9\r\n5\r\n", std::nullopt, {3, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A reply's own lines read as the buffer does while no noise comes ahead of it.
    for (const auto& read : {readClockReply(bufferWith(c.reply)), readClockReply(QByteArrayView(c.reply))}) {
      // ASSERT leaves the test on a mismatch, since value() below needs a success and error() a
      // failure.
      ASSERT_EQ(read.ok(), c.clock.has_value());
      if (c.clock) {
        EXPECT_EQ(read.value(), *c.clock);
      } else {
        EXPECT_EQ(read.error().line, c.notAClock.line);
        EXPECT_EQ(read.error().text.toStdString(), c.notAClock.text.toStdString());
      }
    }
  }
}

TEST(ClockReply, TheSecondOfTheDayCountsFromMidnight) {
  EXPECT_EQ((TransmitterClock{3, 0, 0, 0}.secondOfDay()), 0);
  // 23 * 3600 + 59 * 60 + 59 = 86399; the day, 3 here, adds nothing. The extra parentheses keep
  // the preprocessor from splitting the macro's arguments at the commas inside the braces.
  EXPECT_EQ((TransmitterClock{3, 23, 59, 59}.secondOfDay()), 86399);
  EXPECT_EQ((TransmitterClock{3, 9, 5, 7}.secondOfDay()), 9 * 3600 + 5 * 60 + 7);
}

}  // namespace
}  // namespace tamrelo::protocol
