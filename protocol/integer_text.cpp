/*
 * Turns text into a signed 32-bit integer, or into an error that carries the whole text. After
 * leading spaces the prefix selects the decimal or the hexadecimal reader, which gets the
 * characters behind it. Each reader must consume its input to the end, so a trailing space or a
 * stray letter fails the text.
 */
#include "integer_text.h"

#include <limits>
#include <optional>

namespace tamrelo::protocol {
namespace {

constexpr int kMaxSignificantHexDigits = 8;

// Only ASCII counts: other scripts' digits are not integer text.
bool isDecimalDigit(QChar c) { return c >= u'0' && c <= u'9'; }

std::optional<std::uint32_t> hexDigitValue(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return std::nullopt;
}

// Digits up to the end of the text, taken as a 32-bit pattern.
std::optional<std::int32_t> parseHexDigits(QStringView digits) {
  if (digits.isEmpty()) return std::nullopt;
  std::uint32_t pattern = 0;
  int significant = 0;
  for (QChar c : digits) {
    const auto digit = hexDigitValue(c);
    if (!digit) return std::nullopt;
    // Leading zeros are not counted: "$00000000FF" is 255, but "$100000000" has nine significant
    // digits and fails before a bit is shifted out.
    if (significant > 0 || *digit != 0) ++significant;
    if (significant > kMaxSignificantHexDigits) return std::nullopt;
    pattern = (pattern << 4) | *digit;
  }
  // The top bit becomes the sign, so "$FFFFFFFF" gives -1.
  return static_cast<std::int32_t>(pattern);
}

// Digits up to the end of the text; the magnitude must fit the signed 32-bit range.
std::optional<std::int32_t> parseDecimalDigits(QStringView digits, bool negative) {
  if (digits.isEmpty()) return std::nullopt;
  // The negative limit is one larger: 2147483648 passes only behind a minus sign, and needs 64
  // bits until it is negated.
  const std::int64_t limit =
      negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
               : std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (QChar c : digits) {
    if (!isDecimalDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c.unicode() - u'0');
    // Testing after every digit keeps the 64-bit magnitude from overflowing, however long the text
    // is.
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::int32_t> parse(QStringView text) {
  qsizetype pos = 0;
  while (pos < text.size() && text[pos] == u' ') ++pos;
  const QStringView rest = text.mid(pos);
  if (rest.isEmpty()) return std::nullopt;

  // A sign leads to the decimal reader only, so "-$10" fails at the '$'.
  if (rest[0] == u'+' || rest[0] == u'-') return parseDecimalDigits(rest.mid(1), rest[0] == u'-');
  if (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X') return parseHexDigits(rest.mid(1));
  if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) {
    return parseHexDigits(rest.mid(2));
  }
  return parseDecimalDigits(rest, false);
}

}  // namespace

Result<std::int32_t> parseIntegerText(QStringView text) {
  if (const auto value = parse(text)) return Result<std::int32_t>::success(*value);
  return Result<std::int32_t>::failure({TextError::Kind::NotInteger, text.toString()});
}

}  // namespace tamrelo::protocol
