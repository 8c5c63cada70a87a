/*
 * Checks how serial settings are turned into Qt's enums and how a per-character delay in
 * microseconds is derived from the baud rate. The first test runs tables of input and expected Qt
 * value through four mapping functions, which return an optional so that an input without a Qt
 * counterpart comes back empty. The second test pins the delay, which scales inversely with the
 * baud rate.
 */
#include "link/serial_settings.h"

#include <gtest/gtest.h>

namespace tamrelo::link {
namespace {

TEST(SerialSettings, EverySettingMapsToQtAndValuesWithoutMeaningAreRefused) {
  // Data bits are a plain int, so no cast is needed for the refused rows: 4 and 9 lie just outside
  // the accepted 5 to 8.
  const std::pair<int, std::optional<QSerialPort::DataBits>> dataBits[] = {
      {4, std::nullopt},       {5, QSerialPort::Data5}, {6, QSerialPort::Data6},
      {7, QSerialPort::Data7}, {8, QSerialPort::Data8}, {9, std::nullopt},
  };
  for (const auto& [value, qt] : dataBits) EXPECT_EQ(qtDataBits(value), qt) << value << " data bits";

  // The last row of each table is a value outside the enum, as only a cast makes one.
  const std::pair<StopBits, std::optional<QSerialPort::StopBits>> stopBits[] = {
      {StopBits::One, QSerialPort::OneStop},
      {StopBits::OneAndHalf, QSerialPort::OneAndHalfStop},
      {StopBits::Two, QSerialPort::TwoStop},
      {static_cast<StopBits>(3), std::nullopt},
  };
  for (const auto& [value, qt] : stopBits) {
    EXPECT_EQ(qtStopBits(value), qt) << "stop bits " << static_cast<int>(value);
  }

  const std::pair<Parity, std::optional<QSerialPort::Parity>> parities[] = {
      {Parity::None, QSerialPort::NoParity},   {Parity::Odd, QSerialPort::OddParity},
      {Parity::Even, QSerialPort::EvenParity}, {Parity::Mark, QSerialPort::MarkParity},
      {Parity::Space, QSerialPort::SpaceParity}, {static_cast<Parity>(5), std::nullopt},
  };
  for (const auto& [value, qt] : parities) {
    EXPECT_EQ(qtParity(value), qt) << "parity " << static_cast<int>(value);
  }

  const std::pair<FlowControl, std::optional<QSerialPort::FlowControl>> flows[] = {
      {FlowControl::None, QSerialPort::NoFlowControl},
      {FlowControl::RtsCts, QSerialPort::HardwareControl},
      {FlowControl::XonXoff, QSerialPort::SoftwareControl},
      {static_cast<FlowControl>(3), std::nullopt},
  };
  for (const auto& [value, qt] : flows) {
    EXPECT_EQ(qtFlowControl(value), qt) << "flow control " << static_cast<int>(value);
  }
}

TEST(SerialSettings, CharDelayFollowsTheBaudRateAnd9600Keeps1100) {
  EXPECT_EQ(charDelayUsForBaud(9600), 1100);
  // Baud rate times delay stays at 9600 * 1100 = 10,560,000, so twice the rate halves the delay:
  // 10,560,000 / 19200 = 550.
  EXPECT_EQ(charDelayUsForBaud(19200), 550);
  EXPECT_EQ(charDelayUsForBaud(4800), 2200);
  EXPECT_EQ(charDelayUsForBaud(115200), 92);  // 91.67 rounded up: never shorter than a byte
  // A rate of zero gives an empty result, not a delay of 0.
  EXPECT_EQ(charDelayUsForBaud(0), std::nullopt);
}

}  // namespace
}  // namespace tamrelo::link
