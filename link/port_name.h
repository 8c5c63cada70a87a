#pragma once

#include <QString>
#include <QStringList>

namespace tamrelo::link {

// The device that a CommPort text names on this platform. Only the first
// kDeviceNameChars characters of the text count.
//   Windows: "\\.\" followed by the name ("COM10" -> "\\.\COM10"); a name that
//            already starts with "\\.\" as it is.
//   Unix:    "COMn" (n >= 1) -> /dev/ttyS{n-1}; an absolute path as it is;
//            any other name -> /dev/<name>.
inline constexpr int kDeviceNameChars = 79;
QString deviceNameForCommPort(const QString& commPort);

// The rules of both platforms, pure, for any platform's tests.
QString unixDevicePathForCommPort(const QString& commPort);
QString windowsDevicePathForCommPort(const QString& commPort);

// Whether the Windows device `device` (as windowsDevicePathForCommPort makes it,
// "\\.\COM3", or a bare "COM3") is one of `portNames`, the ports as Windows lists them
// ("COM3"). Windows ignores the letter case of device names.
bool windowsDeviceIsOneOf(const QString& device, const QStringList& portNames);

// Which device a CommPort text reaches, as a key: texts that reach the same device give
// the same key, so that a device offered under two names is counted once.
//   Windows: the device name in upper case ("com3" and "\\.\COM3" are one port).
//   Unix:    the device path with its links resolved (a /dev/serial/by-id link and
//            /dev/ttyUSB0 are one adapter, COM1 and /dev/ttyS0 one port); the path as it
//            is while it leads nowhere.
QString sameDeviceKey(const QString& commPort);

// Windows' rule, pure, for any platform's tests.
QString windowsSameDeviceKey(const QString& commPort);

}  // namespace tamrelo::link
