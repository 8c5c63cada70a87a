#include "link/port_list.h"
#include "link/port_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::link {
namespace {

// A port as the system reports it, and the name the port dialog offers for it. That
// name, typed back, must lead to the same device on the same platform.
struct ReportedCase {
  const char* name;
  Platform platform;
  const char* portName;
  const char* systemLocation;
  const char* typed;
};

class TypedPortName : public ::testing::TestWithParam<ReportedCase> {};

TEST_P(TypedPortName, LeadsBackToTheReportedDevice) {
  const ReportedCase& c = GetParam();
  const QString portName = QString::fromUtf8(c.portName);
  const QString location = QString::fromUtf8(c.systemLocation);
  const QString typed = typedPortName(portName, location, c.platform);
  EXPECT_EQ(typed, QString::fromUtf8(c.typed));
  if (c.platform == Platform::Windows) {
    EXPECT_EQ(windowsDevicePathForCommPort(typed), location);
    EXPECT_TRUE(windowsDeviceIsOneOf(windowsDevicePathForCommPort(typed), {portName}));
  } else {
    EXPECT_EQ(unixDevicePathForCommPort(typed), location);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedPortName,
    ::testing::Values(
        ReportedCase{"WindowsCom3", Platform::Windows, "COM3", R"(\\.\COM3)", "COM3"},
        ReportedCase{"WindowsCom10", Platform::Windows, "COM10", R"(\\.\COM10)", "COM10"},
        ReportedCase{"UnixUsbAdapter", Platform::Unix, "ttyUSB0", "/dev/ttyUSB0", "/dev/ttyUSB0"},
        ReportedCase{"UnixSerial", Platform::Unix, "ttyS4", "/dev/ttyS4", "/dev/ttyS4"},
        ReportedCase{"UnixPseudoTerminal", Platform::Unix, "pts/3", "/dev/pts/3", "/dev/pts/3"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::link
