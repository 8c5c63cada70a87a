// The Windows side of the serial component, as the Windows build runs it: which rules a
// port name follows here, and which devices it claims.
#include "link/device_access.h"
#include "link/platform.h"
#include "link/port_name.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QString>

#include <gtest/gtest.h>

namespace tamrelo::link {
namespace {

// The rules themselves are tested on every platform (port_name_test.cpp); here, that
// the Windows build takes them, and not the Unix ones.
TEST(WindowsPlatform, PortNamesFollowTheWindowsRules) {
  EXPECT_EQ(kThisPlatform, Platform::Windows);
  for (const char* typed : {"COM1", "COM10", "com3", R"(\.\COM4)", "/dev/ttyS0", ""}) {
    SCOPED_TRACE(typed);
    const QString name = QString::fromUtf8(typed);
    EXPECT_EQ(deviceNameForCommPort(name), windowsDevicePathForCommPort(name));
    EXPECT_EQ(sameDeviceKey(name), windowsSameDeviceKey(name));
  }
}

// Windows lends a COM port to one program at a time by itself; the claim only refuses,
// without opening anything, a name that is no port Windows lists.
TEST(WindowsPlatform, ClaimsOnlyAPortWindowsLists) {
  DeviceClaim::Failure failure;
  EXPECT_EQ(DeviceClaim::acquire(QString(), &failure), nullptr);
  EXPECT_EQ(failure.code, ProcessError::Code::NotFound);

  failure = {};
  const QString unlisted = QStringLiteral(R"(\\.\COM247)");
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
    ASSERT_NE(port.portName().compare(QStringLiteral("COM247"), Qt::CaseInsensitive), 0)
        << "this test wants a system without a COM247";
  }
  EXPECT_EQ(DeviceClaim::acquire(unlisted, &failure), nullptr);
  EXPECT_EQ(failure.code, ProcessError::Code::NotFound);
  EXPECT_TRUE(failure.message.contains(unlisted)) << failure.message.toStdString();

  const QList<QSerialPortInfo> listed = QSerialPortInfo::availablePorts();
  if (listed.isEmpty()) GTEST_SKIP() << "this system lists no COM port to claim";
  failure = {};
  EXPECT_NE(DeviceClaim::acquire(deviceNameForCommPort(listed.first().portName()), &failure),
            nullptr)
      << failure.message.toStdString();
}

// A name that leads to something other than a serial port (a file, a folder, NUL) is
// said to be none, not a port that is not there; nothing is opened to find that out.
TEST(WindowsPlatform, AFileAFolderOrNulIsNoSerialPort) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("hunt.json"));
  {
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write("{}");
  }
  const struct {
    const char* what;
    QString typed;
    ProcessError::Code code;
  } rows[] = {
      {"a file", QDir::toNativeSeparators(file), ProcessError::Code::NotASerialDevice},
      {"a folder", QDir::toNativeSeparators(dir.path()), ProcessError::Code::NotASerialDevice},
      {"NUL", QStringLiteral("NUL"), ProcessError::Code::NotASerialDevice},
      {"NUL as Windows writes it", QStringLiteral(" NUL: "), ProcessError::Code::NotASerialDevice},
      {"a port that is not there", QStringLiteral("COM247:"), ProcessError::Code::NotFound},
      {"a typo", QStringLiteral("COMM3"), ProcessError::Code::NotFound},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    DeviceClaim::Failure failure;
    EXPECT_EQ(DeviceClaim::acquire(deviceNameForCommPort(row.typed), &failure), nullptr);
    EXPECT_EQ(failure.code, row.code) << failure.message.toStdString();
  }
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), "{}") << "the file was opened for writing";
}

}  // namespace
}  // namespace tamrelo::link
