#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace tamrelo::protocol {

// The four commands to the transmitter. A frame has no length prefix, terminator or
// checksum: its letter fixes its length. Every byte after the letter is a raw
// unsigned number, not ASCII digits.
inline constexpr char kClockQueryLetter = 'A';   // 1 byte, answered with 4 lines
inline constexpr char kConfigQueryLetter = 'B';  // 1 byte, answered with 8 lines
inline constexpr char kClockSetLetter = 'C';     // 5 bytes: day, hour, minute, second
inline constexpr char kConfigSetLetter = 'D';    // 9 bytes, in the order of ConfigFields
inline constexpr int kClockSetFrameBytes = 5;
inline constexpr int kConfigFrameBytes = 9;
inline constexpr int kFrameByteMax = 255;

QByteArray clockQueryFrame();
QByteArray configQueryFrame();

// The texts of the PC clock fields: day of the month, hour, minute, second.
using ClockSetTexts = std::array<QString, 4>;

// The value a spin edit reports, with its text for the error message; no value when
// the text is not a number.
struct SpinValue {
  std::optional<std::int32_t> value = 0;
  QString text;
};

struct ConfigFields {
  std::array<SpinValue, 4> start;  // start day, hour, minute, second
  // Texts of: transmitter identifier, number of transmitters, transmit time, runs.
  std::array<QString, 4> texts;
};

// Fields are read in frame order; the first text that is not integer text (a spin
// value without a value among them) fails as TextError::Kind::NotInteger, the first
// value outside 0..255 as OutOfRange, each with the field's text. Either way no frame
// is built.
Result<QByteArray> buildClockSetFrame(const ClockSetTexts& texts);
Result<QByteArray> buildConfigFrame(const ConfigFields& fields);

}  // namespace tamrelo::protocol
