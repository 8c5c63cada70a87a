#include "port_name.h"

#include <algorithm>

namespace tamrelo::link {
namespace {

constexpr int kMaxComNumberDigits = 6;

// Windows' prefix for a device name: without it only COM1 to COM9 open, since "COM10"
// would be a file name.
const QString& windowsDevicePrefix() {
  static const QString prefix = QStringLiteral("\\\\.\\");
  return prefix;
}

// The n of "COMn" (any letter case, n >= 1 written without leading zeros), or 0.
int comNumber(const QString& name) {
  if (name.size() < 4 || name.size() > 3 + kMaxComNumberDigits) return 0;
  if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) return 0;
  if (name.at(3) == QLatin1Char('0')) return 0;
  int n = 0;
  for (int i = 3; i < name.size(); ++i) {
    const QChar c = name.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    n = n * 10 + (c.unicode() - u'0');
  }
  return n;
}

bool isAsciiLetter(QChar c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "COM3", "NUL", "LPT1": what Windows writes with a colon after it. A single letter is a
// drive.
bool isDeviceWord(QStringView name) {
  if (name.size() < 2 || !isAsciiLetter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); });
}

// The name a device path opens, as typedPortName() and the 79 characters leave it.
QString deviceName(const QString& commPort) { return typedPortName(commPort).left(kDeviceNameChars); }

}  // namespace

QString typedPortName(const QString& commPort) {
  const QString name = commPort.trimmed();
  if (name.endsWith(u':') && isDeviceWord(QStringView(name).chopped(1))) return name.chopped(1);
  return name;
}

QString unixDevicePathForCommPort(const QString& commPort) {
  const QString name = deviceName(commPort);
  if (name.isEmpty()) return QString();
  if (const int n = comNumber(name); n >= 1) {
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
  }
  if (name.startsWith(QLatin1Char('/'))) return name;
  return QStringLiteral("/dev/") + name;
}

QString windowsDevicePathForCommPort(const QString& commPort) {
  const QString name = deviceName(commPort);
  if (name.isEmpty()) return QString();
  if (name.startsWith(windowsDevicePrefix())) return name;
  return windowsDevicePrefix() + name;
}

QString windowsSameDeviceKey(const QString& commPort) {
  // Windows ignores the letter case of device names.
  return windowsDevicePathForCommPort(commPort).toUpper();
}

QString windowsNameOfDevice(const QString& device) {
  const QString& prefix = windowsDevicePrefix();
  return device.startsWith(prefix) ? device.sliced(prefix.size()) : device;
}

ProcessError::Code windowsUnlistedPortCode(const QString& device, bool leadsSomewhere) {
  if (!leadsSomewhere || comNumber(windowsNameOfDevice(device)) >= 1) return ProcessError::Code::NotFound;
  return ProcessError::Code::NotASerialDevice;
}

bool windowsDeviceIsOneOf(const QString& device, const QStringList& portNames) {
  // Windows lists its ports by name, without the device prefix that opens them.
  const QString name = windowsNameOfDevice(device);
  if (name.isEmpty()) return false;
  return portNames.contains(name, Qt::CaseInsensitive);
}

}  // namespace tamrelo::link
