#include "port_name.h"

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

}  // namespace

QString unixDevicePathForCommPort(const QString& commPort) {
  const QString name = commPort.left(kDeviceNameChars);
  if (name.isEmpty()) return QString();
  if (const int n = comNumber(name); n >= 1) {
    return QStringLiteral("/dev/ttyS%1").arg(n - 1);
  }
  if (name.startsWith(QLatin1Char('/'))) return name;
  return QStringLiteral("/dev/") + name;
}

QString windowsDevicePathForCommPort(const QString& commPort) {
  const QString name = commPort.left(kDeviceNameChars);
  if (name.isEmpty()) return QString();
  if (name.startsWith(windowsDevicePrefix())) return name;
  return windowsDevicePrefix() + name;
}

QString windowsSameDeviceKey(const QString& commPort) {
  // Windows ignores the letter case of device names.
  return windowsDevicePathForCommPort(commPort).toUpper();
}

bool windowsDeviceIsOneOf(const QString& device, const QStringList& portNames) {
  // Windows lists its ports by name, without the device prefix that opens them.
  const QString& prefix = windowsDevicePrefix();
  const QString name = device.startsWith(prefix) ? device.sliced(prefix.size()) : device;
  if (name.isEmpty()) return false;
  return portNames.contains(name, Qt::CaseInsensitive);
}

}  // namespace tamrelo::link
