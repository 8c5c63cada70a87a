/*
 * Applies the Unix naming rules; sameDeviceKey() also asks the file system, so its answer can
 * change as devices come and go.
 */
#include "port_name.h"

#include <QFileInfo>

namespace tamrelo::link {

QString deviceNameForCommPort(const QString& commPort) {
  return unixDevicePathForCommPort(commPort);
}

QString sameDeviceKey(const QString& commPort) {
  const QString device = unixDevicePathForCommPort(commPort);
  const QString resolved = QFileInfo(device).canonicalFilePath();
  return resolved.isEmpty() ? device : resolved;
}

}  // namespace tamrelo::link
