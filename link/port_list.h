#pragma once

#include <QStringList>

namespace tamrelo::link {

// The serial ports the system reports right now, as the names a user would type into
// CommPort: on Unix the device path (/dev/ttyUSB0), on Windows the COM name.
QStringList availablePortNames();

}  // namespace tamrelo::link
