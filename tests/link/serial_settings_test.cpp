#include "link/serial_settings.h"

#include <gtest/gtest.h>

namespace tamrelo::link {
namespace {

TEST(SerialSettings, CodesMapToQtAndOutOfRangeCodesAreRefused) {
  EXPECT_EQ(qtDataBits(5), QSerialPort::Data5);
  EXPECT_EQ(qtDataBits(8), QSerialPort::Data8);
  EXPECT_EQ(qtDataBits(4), std::nullopt);
  EXPECT_EQ(qtDataBits(9), std::nullopt);

  EXPECT_EQ(qtStopBits(0), QSerialPort::OneStop);
  EXPECT_EQ(qtStopBits(1), QSerialPort::OneAndHalfStop);
  EXPECT_EQ(qtStopBits(2), QSerialPort::TwoStop);
  EXPECT_EQ(qtStopBits(3), std::nullopt);
  EXPECT_EQ(qtStopBits(-1), std::nullopt);

  EXPECT_EQ(qtParity(0), QSerialPort::NoParity);
  EXPECT_EQ(qtParity(1), QSerialPort::OddParity);
  EXPECT_EQ(qtParity(2), QSerialPort::EvenParity);
  EXPECT_EQ(qtParity(3), QSerialPort::MarkParity);
  EXPECT_EQ(qtParity(4), QSerialPort::SpaceParity);
  EXPECT_EQ(qtParity(5), std::nullopt);

  EXPECT_EQ(qtFlowControl(0), QSerialPort::NoFlowControl);
  EXPECT_EQ(qtFlowControl(1), QSerialPort::HardwareControl);
  EXPECT_EQ(qtFlowControl(2), QSerialPort::SoftwareControl);
  EXPECT_EQ(qtFlowControl(3), std::nullopt);
}

TEST(SerialSettings, CharDelayFollowsTheBaudRateAnd9600Keeps1100) {
  EXPECT_EQ(charDelayUsForBaud(9600), 1100);
  EXPECT_EQ(charDelayUsForBaud(19200), 550);
  EXPECT_EQ(charDelayUsForBaud(4800), 2200);
  EXPECT_EQ(charDelayUsForBaud(115200), 92);  // 91.67 rounded up: never shorter than a byte
  EXPECT_EQ(charDelayUsForBaud(0), std::nullopt);
}

}  // namespace
}  // namespace tamrelo::link
