#include "port_list.h"

#include <QSerialPortInfo>

namespace tamrelo::link {
namespace {

// Windows users type COM names; elsewhere the device path is what opens the port.
#ifdef Q_OS_WIN
constexpr bool kUsersTypeComNames = true;
#else
constexpr bool kUsersTypeComNames = false;
#endif

QString typedName(const QSerialPortInfo& info) {
  return kUsersTypeComNames ? info.portName() : info.systemLocation();
}

}  // namespace

QStringList availablePortNames() {
  QStringList names;
  const auto ports = QSerialPortInfo::availablePorts();
  for (const QSerialPortInfo& info : ports) {
    const QString name = typedName(info);
    if (!name.isEmpty() && !names.contains(name)) names.append(name);
  }
  return names;
}

}  // namespace tamrelo::link
