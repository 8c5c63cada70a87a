#include "serial_settings.h"

#include <cstdint>

namespace tamrelo::link {

std::optional<QSerialPort::DataBits> qtDataBits(int bits) {
  switch (bits) {
    case 5: return QSerialPort::Data5;
    case 6: return QSerialPort::Data6;
    case 7: return QSerialPort::Data7;
    case 8: return QSerialPort::Data8;
    default: return std::nullopt;
  }
}

std::optional<QSerialPort::StopBits> qtStopBits(int code) {
  switch (code) {
    case 0: return QSerialPort::OneStop;
    case 1: return QSerialPort::OneAndHalfStop;
    case 2: return QSerialPort::TwoStop;
    default: return std::nullopt;
  }
}

std::optional<QSerialPort::Parity> qtParity(int code) {
  switch (code) {
    case 0: return QSerialPort::NoParity;
    case 1: return QSerialPort::OddParity;
    case 2: return QSerialPort::EvenParity;
    case 3: return QSerialPort::MarkParity;
    case 4: return QSerialPort::SpaceParity;
    default: return std::nullopt;
  }
}

std::optional<QSerialPort::FlowControl> qtFlowControl(int code) {
  switch (code) {
    case 0: return QSerialPort::NoFlowControl;
    case 1: return QSerialPort::HardwareControl;
    case 2: return QSerialPort::SoftwareControl;
    default: return std::nullopt;
  }
}

std::optional<int> charDelayUsForBaud(int baud) {
  constexpr std::int64_t kReferenceBaud = 9600;
  constexpr std::int64_t kReferenceCharDelayUs = 1100;
  if (baud <= 0) return std::nullopt;
  const std::int64_t product = kReferenceBaud * kReferenceCharDelayUs;
  return static_cast<int>((product + baud - 1) / baud);
}

}  // namespace tamrelo::link
