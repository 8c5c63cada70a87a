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

}  // namespace tamrelo::link
