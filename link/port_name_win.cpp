#include "port_name.h"

namespace tamrelo::link {

QString deviceNameForCommPort(const QString& commPort) {
  return windowsDevicePathForCommPort(commPort);
}

}  // namespace tamrelo::link
