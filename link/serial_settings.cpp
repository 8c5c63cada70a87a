#include "serial_settings.h"

#include <cstdint>

namespace tamrelo::link {

// Each switch names every value of its enum (the compiler warns of a missing one); what
// falls out below it came from a cast.

std::optional<QSerialPort::DataBits> qtDataBits(int bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    case 8: return QSerialPort::Data8;
    default: return std::nullopt;
  }
}

std::optional<QSerialPort::StopBits> qtStopBits(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One: return QSerialPort::OneStop;
    case StopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case StopBits::Two: return QSerialPort::TwoStop;
  }
  return std::nullopt;
}

std::optional<QSerialPort::Parity> qtParity(Parity parity) {
  switch (parity) {
    case Parity::None: return QSerialPort::NoParity;
    case Parity::Odd: return QSerialPort::OddParity;
    case Parity::Even: return QSerialPort::EvenParity;
    case Parity::Mark: return QSerialPort::MarkParity;
    case Parity::Space: return QSerialPort::SpaceParity;
  }
  return std::nullopt;
}

std::optional<QSerialPort::FlowControl> qtFlowControl(FlowControl flow) {
  switch (flow) {
    case FlowControl::None: return QSerialPort::NoFlowControl;
    case FlowControl::RtsCts: return QSerialPort::HardwareControl;
    case FlowControl::XonXoff: return QSerialPort::SoftwareControl;
  }
  return std::nullopt;
}

std::optional<int> charDelayUsForBaud(int baud) {
  // The component's reference: 1100 µs a byte at 9600 baud, a little more than a byte's
  // 1042 µs on the line, so that a continuous burst is not cut.
  constexpr std::int64_t kReferenceBaud = 9600;
  constexpr std::int64_t kReferenceCharDelayUs = 1100;
  if (baud <= 0) return std::nullopt;
  const std::int64_t product = kReferenceBaud * kReferenceCharDelayUs;
  return static_cast<int>((product + baud - 1) / baud);
}

}  // namespace tamrelo::link
