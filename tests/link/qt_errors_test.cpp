/*
 * Checks how one Qt serial error is read in two situations: as the reason an open failed, and as a
 * hint, on an open port, that the device went away. Each row gives both answers for one platform.
 */
#include "link/qt_errors.h"

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::link {
namespace {

using Code = ProcessError::Code;

struct QtErrorRow {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  QSerialPort::SerialPortError error;
  Platform platform;
  Code atOpen;
  bool mayBeGone;  // while open
};

class QtErrorTest : public ::testing::TestWithParam<QtErrorRow> {};

TEST_P(QtErrorTest, MeansWhatThePlatformMeansByIt) {
  const QtErrorRow& row = GetParam();
  // EXPECT, not ASSERT: a wrong open code still lets the second answer be checked.
  EXPECT_EQ(openFailureCode(row.error, row.platform), row.atOpen);
  EXPECT_EQ(errorMayMeanDeviceGone(row.error, row.platform), row.mayBeGone);
}

constexpr Platform kUnix = Platform::Unix;
constexpr Platform kWindows = Platform::Windows;

// The platform can change either answer: PermissionError gives PermissionDenied and false on Unix,
// InUse and true on Windows, while UnknownError changes only the second. Rows from NotFound on pin
// one platform each.
INSTANTIATE_TEST_SUITE_P(
    Table, QtErrorTest,
    ::testing::Values(
        QtErrorRow{"UnixPermission", QSerialPort::PermissionError, kUnix, Code::PermissionDenied, false},
        QtErrorRow{"WindowsPermissionIsAHeldPortOrAPulledAdapter", QSerialPort::PermissionError,
                   kWindows, Code::InUse, true},
        QtErrorRow{"UnixResource", QSerialPort::ResourceError, kUnix, Code::HungUp, true},
        QtErrorRow{"WindowsResource", QSerialPort::ResourceError, kWindows, Code::HungUp, true},
        QtErrorRow{"UnixUnknown", QSerialPort::UnknownError, kUnix, Code::Unknown, false},
        QtErrorRow{"WindowsUnknownIsAPulledAdapter", QSerialPort::UnknownError, kWindows,
                   Code::Unknown, true},
        QtErrorRow{"NotFound", QSerialPort::DeviceNotFoundError, kWindows, Code::NotFound, false},
        QtErrorRow{"ReadError", QSerialPort::ReadError, kWindows, Code::ReadFailed, false},
        QtErrorRow{"WriteError", QSerialPort::WriteError, kUnix, Code::WriteFailed, false},
        QtErrorRow{"Timeout", QSerialPort::TimeoutError, kUnix, Code::WriteTimedOut, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::link
