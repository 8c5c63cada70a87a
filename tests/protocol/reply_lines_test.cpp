// A reply read from its own lines: noise ahead of it stays on its first line and makes
// it unreadable; it never moves a value to the next line, as the reply buffer's
// wrapping by the window font did.
#include "protocol/reply_lines.h"

#include "protocol/clock_reply.h"
#include "protocol/reply_buffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tamrelo::protocol {
namespace {

using Why = UnreadableReply::Why;

const QByteArray kHeld = "18\r\n9\r\n30\r\n0\r\n3\r\n5\r\n90\r\n40\r\n";
const ConfigurationValues kValues{18, 9, 30, 0, 3, 5, 90, 40};

TEST(ReplyLines, SplitsAtCrLfOnlyAndKeepsTheUnfinishedRest) {
  const ReplyLines split = splitReplyLines("a\rb\r\n\r\nc\nd\r\ne");
  EXPECT_EQ(split.lines, (QStringList{"a\rb", "", "c\nd"}));
  EXPECT_EQ(split.rest, "e");
  EXPECT_EQ(splitReplyLines("").lines, QStringList{});
  EXPECT_EQ(splitReplyLines(QByteArray("1\0002\r\n", 5)).lines, QStringList{QString("1") + QChar(0) + "2"});
}

TEST(ReplyLines, AConfigurationIsEightByteValuesAndNothingElse) {
  const QString noise(64, QChar(0xFF));
  const struct {
    const char* name;
    QByteArray reply;
    std::optional<ConfigurationValues> values;
    UnreadableReply error;  // when unreadable
  } cases[] = {
      {"eight values", kHeld, kValues, {}},
      {"integer text counts", "18\r\n$9\r\n+30\r\n 0\r\n3\r\n5\r\n0x5a\r\n40\r\n", kValues, {}},
      {"the byte's ends", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n255\r\n",
       ConfigurationValues{0, 0, 0, 0, 0, 0, 0, 255}, {}},
      {"64 bytes of noise ahead stay on the first line", QByteArray(64, '\xFF') + kHeld,
       std::nullopt, {Why::NotAValue, 0, noise + "18"}},
      {"a noise line ahead leaves one line over", "x\r\n" + kHeld, std::nullopt,
       {Why::BytesAfter, 8, "40\r\n"}},
      {"a digit of noise ahead is no other value", "7\r\n" + kHeld, std::nullopt,
       {Why::BytesAfter, 8, "40\r\n"}},
      {"noise after the last line", kHeld + "\xFF", std::nullopt, {Why::BytesAfter, 8, QString(QChar(0xFF))}},
      {"seven lines", kHeld.left(kHeld.size() - 4), std::nullopt, {Why::MissingLine, 7, ""}},
      {"the last line unfinished", kHeld.left(kHeld.size() - 2), std::nullopt,
       {Why::MissingLine, 7, "40"}},
      {"nothing", "", std::nullopt, {Why::MissingLine, 0, ""}},
      {"a word", "18\r\n9\r\n30\r\n0\r\ndrei\r\n5\r\n90\r\n40\r\n", std::nullopt,
       {Why::NotAValue, 4, "drei"}},
      {"more than a byte holds", "18\r\n9\r\n30\r\n0\r\n3\r\n5\r\n256\r\n40\r\n", std::nullopt,
       {Why::NotAValue, 6, "256"}},
      {"a negative value", "18\r\n9\r\n30\r\n-1\r\n3\r\n5\r\n90\r\n40\r\n", std::nullopt,
       {Why::NotAValue, 3, "-1"}},
      {"a NUL inside a line", QByteArray("18\r\n9\r\n30\r\n0\r\n3\0\r\n5\r\n90\r\n40\r\n", 29),
       std::nullopt, {Why::NotAValue, 4, QString("3") + QChar(0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = readConfigurationReply(c.reply);
    ASSERT_EQ(read.ok(), c.values.has_value());
    if (c.values) {
      EXPECT_EQ(read.value(), *c.values);
    } else {
      EXPECT_EQ(read.error().why, c.error.why);
      EXPECT_EQ(read.error().line, c.error.line);
      EXPECT_EQ(read.error().text.toStdString(), c.error.text.toStdString());
    }
  }
}

// The main window's buffer wraps a noisy first line into several (its width in
// characters here is 30): each value lands a line or more further down, where a reading
// from the buffer would take it for the next field's.
TEST(ReplyLines, NoiseThatTheBufferWrapsDoesNotShiftTheOwnLines) {
  const QByteArray noisy = QByteArray(64, '\xFF') + kHeld;
  ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()) * 6; });
  buffer.add(noisy);
  ASSERT_NE(buffer.line(4), "3") << "the buffer wraps the noise";
  const ReplyLines own = splitReplyLines(noisy);
  ASSERT_EQ(own.lines.size(), 8);
  EXPECT_EQ(own.lines.mid(1), (QStringList{"9", "30", "0", "3", "5", "90", "40"}));
}

// Where a noise line ahead of a clock reply leaves the buffer four lines that read as a
// clock, one field off each, its own lines are five: no clock.
TEST(ReplyLines, AClockFromItsOwnLinesTakesNoNoiseLineForTheDay) {
  const QByteArray noisy = "1\r\n3\r\n9\r\n5\r\n7\r\n";
  ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(noisy);
  ASSERT_TRUE(readClockReply(buffer)) << "the buffer's four lines read as a clock";
  const auto own = readClockReply(QByteArrayView(noisy));
  ASSERT_FALSE(own);
  EXPECT_EQ(own.error(), (NotAClock{4, "7\r\n"}));
  const auto noiseAhead = readClockReply(QByteArrayView("\xFF\xFF" "3\r\n9\r\n5\r\n7\r\n"));
  ASSERT_FALSE(noiseAhead);
  EXPECT_EQ(noiseAhead.error().line, 0);
}

}  // namespace
}  // namespace tamrelo::protocol
