/*
 * Pins down how the bytes of a reply become the buffer's lines: the split at CR LF, the end at the
 * first NUL, the wrap at a width in pixels and the limit on a line's length. The buffer gets its
 * widths from a function passed to it, so simple arithmetic takes the place of a font and each
 * expected line can be worked out by hand. A table covers a single reply added to a fresh buffer;
 * the other tests cover repeated adds, clearing, reads outside the lines, extreme widths and the
 * cost of measuring.
 */
#include "protocol/reply_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tamrelo::protocol {
namespace {

constexpr int kCharWidthPx = 6;  // 30 characters fit into the 185-pixel buffer

int fixedWidthPx(QStringView text) { return static_cast<int>(text.size()) * kCharWidthPx; }

QStringList linesOf(const ReplyBuffer& buffer) {
  QStringList lines;
  for (int i = 0; i < buffer.lineCount(); ++i) lines.append(buffer.line(i));
  return lines;
}

QStringList linesAfterAdding(const QByteArray& reply) {
  ReplyBuffer buffer(fixedWidthPx);
  buffer.add(reply);
  return linesOf(buffer);
}

struct SplitCase {
  const char* name;
  QByteArray reply;
  QStringList lines;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in place of its
// raw bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ReplyBufferSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ReplyBufferSplitTest, SplitsIntoLines) {
  EXPECT_EQ(linesAfterAdding(GetParam().reply), GetParam().lines);
}

// These must stay above the table: objects at namespace scope in one file are initialized in the
// order of their definitions, and the rows are built from these two.
const QString a30(30, u'a');
const QString b20(20, u'b');

// Spaces at a wrap point stay on the line they end, even past the width: 30 letters and 3 spaces
// make one line of 33 characters. Replies with a NUL inside give their length, because a
// conversion from a plain literal would stop at the NUL.
const SplitCase kSplitCases[] = {
    // The closing CR LF of the reply and the one the buffer adds leave an empty last line.
    {"ClockReply", "12\r\n8\r\n30\r\n5\r\n", {"12", "8", "30", "5", ""}},
    {"NoClosingLineEnd", "12\r\n8", {"12", "8"}},
    {"EmptyReply", "", {""}},
    {"LoneCrAndLfStayInTheLine", "1\n2\r3\r\n4", {"1\n2\r3", "4"}},
    {"CrBeforeLineEnd", "7\r\r\n\n8", {"7\r", "\n8"}},
    {"EndsAtTheFirstNul", QByteArray("12\r\n8\0\r\n30\r\n", 11), {"12", "8"}},
    {"NulFirst", QByteArray("\0" "12\r\n", 5), {""}},
    {"Latin1", "\xE4\xFF\x80", {QStringLiteral(u"\u00E4\u00FF\u0080")}},
    {"ThirtyCharactersFit", a30.toLatin1(), {a30}},
    {"WrapsAfterTheLastSpaceThatFits", (b20 + " " + b20).toLatin1(), {b20 + " ", b20}},
    {"WrapsAfterSeveralWords", "aa bb cc dd ee ff gg hh ii jj kk ll",
     {"aa bb cc dd ee ff gg hh ii jj ", "kk ll"}},
    {"SpacesAtTheWrapPointHang", (a30 + "   b").toLatin1(), {a30 + "   ", "b"}},
    {"TrailingSpacesAddNoLine", (a30 + "  ").toLatin1(), {a30 + "  "}},
    {"LongWordBrokenInside", QByteArray(70, 'x'), {QString(30, u'x'), QString(30, u'x'), QString(10, u'x')}},
    {"LongWordAfterShortWord", "ab " + QByteArray(40, 'x'),
     {"ab ", QString(30, u'x'), QString(10, u'x')}},
    {"EachReplyLineWrapsOnItsOwn", (b20 + " " + b20 + "\r\n5").toLatin1(), {b20 + " ", b20, "5"}},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReplyBufferSplitTest, testing::ValuesIn(kSplitCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ReplyBuffer, LinesOutsideTheBufferAreEmpty) {
  ReplyBuffer buffer(fixedWidthPx);
  EXPECT_EQ(buffer.lineCount(), 0);
  EXPECT_EQ(buffer.line(0), QString());
  buffer.add("12\r\n8");
  EXPECT_EQ(buffer.line(2), QString());
  EXPECT_EQ(buffer.line(4096), QString());
  EXPECT_EQ(buffer.line(-1), QString());
}

TEST(ReplyBuffer, AddAppendsAndClearEmpties) {
  ReplyBuffer buffer(fixedWidthPx);
  buffer.add("1\r\n2");
  buffer.add("3");
  // Each add starts a new line, so "2" and "3" do not join into "23".
  EXPECT_EQ(linesOf(buffer), QStringList({"1", "2", "3"}));
  EXPECT_EQ(buffer.text(), QString("1\r\n2\r\n3"));
  buffer.clear();
  EXPECT_EQ(buffer.lineCount(), 0);
  EXPECT_EQ(buffer.text(), QString());
}

TEST(ReplyBuffer, LineOverLimitIsCutIntoParts) {
  // A font in which nothing has width never wraps; the line limit still holds.
  ReplyBuffer buffer([](QStringView) { return 0; });
  buffer.add(QByteArray(10000, '7'));
  // Three lines come out only while the limit lies between 3334 and 4999 characters; another limit
  // needs another reply length here.
  ASSERT_EQ(buffer.lineCount(), 3);
  EXPECT_EQ(buffer.line(0), QString(ReplyBuffer::kMaxLineChars, u'7'));
  EXPECT_EQ(buffer.line(1), QString(ReplyBuffer::kMaxLineChars, u'7'));
  EXPECT_EQ(buffer.line(2), QString(10000 - 2 * ReplyBuffer::kMaxLineChars, u'7'));
}

TEST(ReplyBuffer, CharacterWiderThanTheBufferStillMovesOn) {
  // Even a single character is too wide, yet each line must take at least one or wrapping would
  // never end. The space hangs on the line of the 2 before it.
  ReplyBuffer buffer([](QStringView) { return 1'000'000; });
  buffer.add("12 3\r\n4");
  EXPECT_EQ(linesOf(buffer), QStringList({"1", "2 ", "3", "4"}));
}

// Wrapping must not measure prefix after prefix: the UI measures with the font, and a
// 3072-byte cluster of one long line would then cost millions of measured characters.
TEST(ReplyBuffer, WrappingMeasuresEachCharacterABoundedNumberOfTimes) {
  constexpr int kClusterBytes = 3072;
  // At 6 pixels a character these widths hold 30 characters, 1000 characters and the whole
  // cluster, which is 18432 pixels wide.
  const struct {
    const char* name;
    int widthPx;
  } widths[] = {{"narrow", ReplyBuffer::kWidthPx}, {"wide", 6000}, {"unbounded", 1 << 30}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.name);
    long long measuredChars = 0;
    ReplyBuffer buffer(
        [&](QStringView text) {
          measuredChars += text.size();
          return fixedWidthPx(text);
        },
        w.widthPx);
    QByteArray reply;
    while (reply.size() < kClusterBytes) reply += "12 345 6789 ";
    buffer.add(reply.left(kClusterBytes));
    // n log n with room to spare; measuring prefix after prefix costs about n^2 / 60.
    const double bound = 2.0 * kClusterBytes * std::log2(kClusterBytes);
    // For 3072 bytes the bound is about 71,000 characters, or some 23 measurements of each one.
    EXPECT_LT(static_cast<double>(measuredChars), bound) << measuredChars;
  }
}

}  // namespace
}  // namespace tamrelo::protocol
