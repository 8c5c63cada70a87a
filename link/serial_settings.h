#pragma once

#include "line_settings.h"

#include <QSerialPort>

#include <optional>

namespace tamrelo::link {

// The component's line settings in Qt's terms. Nullopt for a value that has no meaning:
// data bits outside 5..8, or an enum value outside its list (which only a cast makes).
std::optional<QSerialPort::DataBits> qtDataBits(int bits);
std::optional<QSerialPort::StopBits> qtStopBits(StopBits stopBits);
std::optional<QSerialPort::Parity> qtParity(Parity parity);
std::optional<QSerialPort::FlowControl> qtFlowControl(FlowControl flow);

// The per-byte delay (µs) of the cluster rule and the write time-out for a baud rate:
// 1100 µs at 9600 baud, scaled inversely with the rate and rounded up; nullopt for a
// rate <= 0.
std::optional<int> charDelayUsForBaud(int baud);

}  // namespace tamrelo::link
