#include "device_access.h"
#include "port_name.h"
#include "qt_errors.h"

#include <QSerialPortInfo>
#include <QStringList>

namespace tamrelo::link {

const Platform kThisPlatform = Platform::Windows;

// Windows opens a COM port for one program only (Qt reports another program's hold
// as a PermissionError), and Qt's open fails on a handle that takes no line settings,
// so the claim only checks that Windows knows the port: opening one that is gone can
// block the window for seconds (a Bluetooth port whose partner is off), and the
// connection line tries again once a second.
std::unique_ptr<DeviceClaim> DeviceClaim::acquire(const QString& device, Failure* out) {
  if (device.isEmpty()) {
    *out = {ProcessError::Code::NotFound, QStringLiteral("no device name")};
    return nullptr;
  }
  QStringList names;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) names << port.portName();
  if (!windowsDeviceIsOneOf(device, names)) {
    *out = {ProcessError::Code::NotFound, device + QStringLiteral(": no such port")};
    return nullptr;
  }
  return std::unique_ptr<DeviceClaim>(new DeviceClaim(-1));
}

DeviceClaim::~DeviceClaim() = default;

// Qt's error is the only word Windows gives on a removed device.
bool deviceHungUp(PortHandle /*handle*/, bool mayBeGone) { return mayBeGone; }

// Qt counts a send as pending until the driver has completed the write.
qint64 bytesLeftInDriver(PortHandle /*handle*/) { return 0; }

}  // namespace tamrelo::link
