#pragma once

#include <QSerialPort>

#include <optional>

namespace tamrelo::link {

// The component's setting codes in Qt's terms; nullopt for a code that has no meaning.
std::optional<QSerialPort::DataBits> qtDataBits(int bits);          // 5..8
std::optional<QSerialPort::StopBits> qtStopBits(int code);          // 0 one, 1 one and a half, 2 two
std::optional<QSerialPort::Parity> qtParity(int code);              // 0 none, 1 odd, 2 even, 3 mark, 4 space
std::optional<QSerialPort::FlowControl> qtFlowControl(int code);    // 0 none, 1 RTS/CTS, 2 XON/XOFF

// The per-byte delay (µs) that XTOAuto derives from a baud rate: 1100 µs at 9600 baud,
// scaled inversely with the rate and rounded up; nullopt for a rate <= 0.
std::optional<int> charDelayUsForBaud(int baud);

}  // namespace tamrelo::link
