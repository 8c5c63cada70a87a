#include "device_access.h"
#include "port_name.h"
#include "qt_errors.h"

#include <QSerialPortInfo>
#include <QStringList>

#include <array>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace tamrelo::link {

const Platform kThisPlatform = Platform::Windows;

namespace {

const wchar_t* wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// Whether `device` leads to anything at all: a file or a folder (asked for its
// attributes, never opened), or a device of another kind that Windows knows by that name
// (NUL).
bool leadsSomewhere(const QString& device) {
  if (GetFileAttributesW(wide(device)) != INVALID_FILE_ATTRIBUTES) return true;
  const QString name = windowsNameOfDevice(device);
  // Room for what a device name stands for (\Device\Null); the answer itself is not read.
  constexpr DWORD kTargetChars = 512;
  std::array<wchar_t, kTargetChars> target{};
  return !name.isEmpty() && QueryDosDeviceW(wide(name), target.data(), kTargetChars) != 0;
}

}  // namespace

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
    const ProcessError::Code code = windowsUnlistedPortCode(device, leadsSomewhere(device));
    *out = {code, device + (code == ProcessError::Code::NotASerialDevice
                                ? QStringLiteral(": not a serial device")
                                : QStringLiteral(": no such port"))};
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
