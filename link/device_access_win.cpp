#include "device_access.h"

namespace tamrelo::link {

// Windows opens a COM port for one program only (Qt reports another program's hold
// as a PermissionError), and Qt's open fails on a handle that takes no line settings,
// so the claim has nothing to add.
std::unique_ptr<DeviceClaim> DeviceClaim::acquire(const QString& device, Failure* out) {
  if (device.isEmpty()) {
    *out = {ProcessError::Code::NotFound, QStringLiteral("no device name")};
    return nullptr;
  }
  return std::unique_ptr<DeviceClaim>(new DeviceClaim(-1));
}

DeviceClaim::~DeviceClaim() = default;

// On Windows Qt reports a removed device as a lost resource and nothing else does.
bool deviceHungUp(PortHandle /*handle*/, bool resourceLost) { return resourceLost; }

// Qt counts a send as pending until the driver has completed the write.
qint64 bytesLeftInDriver(PortHandle /*handle*/) { return 0; }

}  // namespace tamrelo::link
