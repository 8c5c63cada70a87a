#include "frames.h"

#include "integer_text.h"

#include <optional>
#include <utility>

namespace tamrelo::protocol {
namespace {

// Every byte after the letter must hold its value exactly: a value that would lose
// bits on the way into one byte stops the build rather than sending a different number.
bool fitsFrameByte(std::int32_t value) { return value >= 0 && value <= kFrameByteMax; }

// Appends the byte for `value`, or returns the error that stops the build.
std::optional<TextError> appendValue(QByteArray& frame, std::int32_t value, const QString& text) {
  if (!fitsFrameByte(value)) return TextError{TextError::Kind::OutOfRange, text};
  frame.append(static_cast<char>(static_cast<unsigned char>(value)));
  return std::nullopt;
}

std::optional<TextError> appendText(QByteArray& frame, const QString& text) {
  const auto parsed = parseIntegerText(text);
  if (!parsed) return parsed.error();
  return appendValue(frame, parsed.value(), text);
}

}  // namespace

QByteArray clockQueryFrame() { return QByteArray(1, kClockQueryLetter); }

QByteArray configQueryFrame() { return QByteArray(1, kConfigQueryLetter); }

Result<QByteArray> buildClockSetFrame(const ClockSetTexts& texts) {
  QByteArray frame(1, kClockSetLetter);
  for (const QString& text : texts) {
    if (auto error = appendText(frame, text)) return Result<QByteArray>::failure(std::move(*error));
  }
  return Result<QByteArray>::success(frame);
}

Result<QByteArray> buildConfigFrame(const ConfigFields& fields) {
  QByteArray frame(1, kConfigSetLetter);
  for (const SpinValue& spin : fields.start) {
    if (!spin.value) {
      return Result<QByteArray>::failure({TextError::Kind::NotInteger, spin.text});
    }
    if (auto error = appendValue(frame, *spin.value, spin.text)) {
      return Result<QByteArray>::failure(std::move(*error));
    }
  }
  for (const QString& text : fields.texts) {
    if (auto error = appendText(frame, text)) return Result<QByteArray>::failure(std::move(*error));
  }
  return Result<QByteArray>::success(frame);
}

}  // namespace tamrelo::protocol
