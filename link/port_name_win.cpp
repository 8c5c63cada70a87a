#include "port_name.h"

namespace tamrelo::link {

// Qt opens "COMn" (and "\\.\" names) itself.
QString deviceNameForCommPort(const QString& commPort) {
  return commPort.left(kDeviceNameChars);
}

}  // namespace tamrelo::link
