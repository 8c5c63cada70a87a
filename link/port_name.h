#pragma once

#include "serial_port_ng.h"

#include <QString>
#include <QStringList>

namespace tamrelo::link {

// The device that a CommPort text names on this platform. The name is read as a user
// types it (typedPortName): without the spaces around it, and a device name may end in
// a colon, as Windows writes device names ("COM3:"). Then only the first
// kDeviceNameChars characters count.
//   Windows: "\\.\" followed by the name ("COM10" -> "\\.\COM10"); a name that
//            already starts with "\\.\" as it is.
//   Unix:    "COMn" (n >= 1) -> /dev/ttyS{n-1}; an absolute path as it is;
//            any other name -> /dev/<name>.
inline constexpr int kDeviceNameChars = 79;
QString deviceNameForCommPort(const QString& commPort);

// The port name in a CommPort text: the text without white space before and after it,
// and without the colon after a device name of letters and digits ("COM3:", "NUL:";
// "C:", a drive, keeps its colon).
QString typedPortName(const QString& commPort);

// The rules of both platforms, pure, for any platform's tests.
QString unixDevicePathForCommPort(const QString& commPort);
QString windowsDevicePathForCommPort(const QString& commPort);

// Whether the Windows device `device` (as windowsDevicePathForCommPort makes it,
// "\\.\COM3", or a bare "COM3") is one of `portNames`, the ports as Windows lists them
// ("COM3"). Windows ignores the letter case of device names.
bool windowsDeviceIsOneOf(const QString& device, const QStringList& portNames);

// The name of a Windows device without the device prefix ("\\.\COM3" -> "COM3"), as
// Windows lists its ports and names its devices.
QString windowsNameOfDevice(const QString& device);

// Why Windows cannot open `device` (as windowsDevicePathForCommPort makes it) as a serial
// port when the device is not among the ports Windows lists. `leadsSomewhere`: the name
// leads to something all the same, a file, a folder or another device (NUL). A COM name
// is a serial port that is not there, whatever else answers to it.
ProcessError::Code windowsUnlistedPortCode(const QString& device, bool leadsSomewhere);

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
