#pragma once

// What Qt Serial Port's errors mean for the component, per platform: pure tables, so
// that each platform's rules are tested on any machine.

#include "platform.h"
#include "serial_port_ng.h"

#include <QSerialPort>

namespace tamrelo::link {

// Why an open failed. Windows reports a port that another program holds as access
// denied: it gives a serial port to one program at a time, and a user's own ports are
// never closed to them.
ProcessError::Code openFailureCode(QSerialPort::SerialPortError error, Platform platform);

// Whether an error while the port is open may mean that the device is gone. On Windows
// a pulled USB adapter comes as a lost resource, as access denied or as an unknown
// error, depending on the driver; on Unix only as a lost resource, which the line itself
// must then confirm (Qt reports a busy line as a lost resource too).
bool errorMayMeanDeviceGone(QSerialPort::SerialPortError error, Platform platform);

// Why a read or write failed, for the report.
ProcessError::Code lineErrorCode(QSerialPort::SerialPortError error);

}  // namespace tamrelo::link
