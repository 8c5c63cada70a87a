#include "port_name.h"

namespace tamrelo::link {

QString deviceNameForCommPort(const QString& commPort) {
  return unixDevicePathForCommPort(commPort);
}

}  // namespace tamrelo::link
