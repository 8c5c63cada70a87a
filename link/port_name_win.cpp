/*
 * Forwards to the pure Windows rules, which work on the text alone.
 */
#include "port_name.h"

namespace tamrelo::link {

QString deviceNameForCommPort(const QString& commPort) {
  return windowsDevicePathForCommPort(commPort);
}

QString sameDeviceKey(const QString& commPort) { return windowsSameDeviceKey(commPort); }

}  // namespace tamrelo::link
