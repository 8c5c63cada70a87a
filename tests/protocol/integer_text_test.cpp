/*
 * Checks the parser that turns typed text into a 32-bit integer and the function that ends a
 * message with a full stop. The parser takes decimal text, or hexadecimal text after $, x or 0x,
 * and otherwise returns an error that holds the unchanged input. One parameterised test runs over
 * the table of texts, where an empty expected value means refusal. The full stop has a table of
 * its own at the end.
 */
#include "protocol/error_text.h"
#include "protocol/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>

namespace tamrelo::protocol {
namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

struct IntegerTextCase {
  const char* name;
  QString text;
  std::optional<std::int32_t> expected;  // nullopt: not integer text
};

// Names the row in gtest's output, where the struct would otherwise appear as raw bytes. It has to
// be in the namespace of IntegerTextCase to be found.
void PrintTo(const IntegerTextCase& c, std::ostream* os) { *os << c.name; }

class IntegerTextTest : public testing::TestWithParam<IntegerTextCase> {};

TEST_P(IntegerTextTest, ParsesOrNamesTheWholeText) {
  const IntegerTextCase& c = GetParam();
  const auto result = parseIntegerText(c.text);
  if (c.expected) {
    ASSERT_TRUE(result.ok()) << result.error().text.toStdString();
    EXPECT_EQ(result.value(), *c.expected);
  } else {
    ASSERT_FALSE(result.ok()) << "parsed as " << result.value();
    // The error must hold the text with its spaces and prefix, not a trimmed form or only the
    // offending character.
    EXPECT_EQ(result.error(), (TextError{TextError::Kind::NotInteger, c.text}));
  }
}

// Spaces may lead but not trail, and a tab is refused at either end. Only decimal text may have a
// sign, and its value must fit 32 bits. Hexadecimal text is a bit pattern of up to eight digits
// after leading zeros, so $80000000 is the smallest integer and $FFFFFFFF is -1, while $100000000
// has nine digits and is refused. Digits outside ASCII do not count as digits.
const IntegerTextCase kIntegerTextCases[] = {
    {"Decimal", "123", 123},
    {"Zero", "0", 0},
    {"MinusZero", "-0", 0},
    {"LeadingSpaces", "   42", 42},
    {"Plus", "+7", 7},
    {"Minus", "-15", -15},
    {"SpacesThenSign", "  -3", -3},
    {"DecimalLeadingZeros", "00000000000042", 42},
    {"Int32Max", "2147483647", kInt32Max},
    {"Int32Min", "-2147483648", kInt32Min},
    {"AboveInt32", "2147483648", std::nullopt},
    {"BelowInt32", "-2147483649", std::nullopt},
    {"FarAboveInt32", "99999999999999999999", std::nullopt},
    {"Dollar", "$FF", 255},
    {"DollarLowerCase", "$ff", 255},
    {"ZeroX", "0x1A", 26},
    {"ZeroUpperX", "0X1a", 26},
    {"X", "x10", 16},
    {"UpperX", "X10", 16},
    {"SpacesThenHex", "  $10", 16},
    {"EightHexDigitsAreAPattern", "$FFFFFFFF", -1},
    {"HexSignBit", "$80000000", kInt32Min},
    {"HexInt32Max", "0x7FFFFFFF", kInt32Max},
    {"NineSignificantHexDigits", "$100000000", std::nullopt},
    {"HexLeadingZerosDoNotCount", "$000000001", 1},
    {"HexManyLeadingZeros", "0x00000000FFFFFFFF", -1},
    {"Empty", "", std::nullopt},
    {"OnlySpaces", "   ", std::nullopt},
    {"TrailingSpace", "12 ", std::nullopt},
    {"HexTrailingSpace", "$1 ", std::nullopt},
    {"LonePlus", "+", std::nullopt},
    {"LoneMinus", "-", std::nullopt},
    {"LoneDollar", "$", std::nullopt},
    {"LoneZeroX", "0x", std::nullopt},
    {"LoneX", "x", std::nullopt},
    {"SignedHex", "+$1", std::nullopt},
    {"NegativeHex", "-$1", std::nullopt},
    {"TwoSigns", "+-1", std::nullopt},
    {"SpaceAfterSign", "+ 1", std::nullopt},
    {"SpaceInside", "1 2", std::nullopt},
    {"LeadingTab", "\t1", std::nullopt},
    {"TrailingTab", "1\t", std::nullopt},
    {"LetterAfterDigits", "12a", std::nullopt},
    {"NotAHexDigit", "$G", std::nullopt},
    {"DecimalPoint", "1.0", std::nullopt},
    {"LineEnd", "12\r\n", std::nullopt},
    {"NonAsciiDigits", QStringLiteral(u"\u0661\u0662"), std::nullopt},
    {"FullwidthDigit", QStringLiteral(u"\uFF11"), std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, IntegerTextTest, testing::ValuesIn(kIntegerTextCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The last character decides by its code: above '.' (0x2E) a full stop is added, otherwise the
// message stays as it is. So '7' (0x37) and 'ä' (0xE4) get one, while '!' (0x21), ')' (0x29), a
// space and '.' itself do not. An empty message has no last character and stays empty.
TEST(ClosingFullStop, AddedOnlyAfterCharactersThatSortAfterTheFullStop) {
  const struct {
    QString message;
    QString shown;
  } cases[] = {
      {QStringLiteral(u"'' ist kein gültiger Integerwert"),
       QStringLiteral(u"'' ist kein gültiger Integerwert.")},
      {"'300' liegt nicht im Bereich 0 bis 255.", "'300' liegt nicht im Bereich 0 bis 255."},
      {"x!", "x!"},
      {"x)", "x)"},
      {"x ", "x "},
      {"x/", "x/."},  // '/' is the character right after '.'
      {"7", "7."},
      {QStringLiteral(u"Durchläufe ä"), QStringLiteral(u"Durchläufe ä.")},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    EXPECT_EQ(withClosingFullStop(c.message), c.shown);
  }
}

}  // namespace
}  // namespace tamrelo::protocol
