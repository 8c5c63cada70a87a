#pragma once

// The platform side of the serial component: what Qt Serial Port does not do for us.

#include "serial_port_ng.h"

#include <QSerialPort>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace tamrelo::link {

// This program's exclusive hold on a serial device, kept while the port is open.
// On Unix it is a lock on the device itself, so another program that reaches the
// same device under another name, or runs as root, is refused as well.
class DeviceClaim {
 public:
  struct Failure {
    ProcessError::Code code = ProcessError::Code::OpenFailed;
    QString message;
  };

  // Checks that `device` names a serial device (a regular file or a directory is
  // refused without being opened for writing) and claims it. nullptr and *failure
  // filled when that is not possible.
  static std::unique_ptr<DeviceClaim> acquire(const QString& device, Failure* failure);

  ~DeviceClaim();
  DeviceClaim(const DeviceClaim&) = delete;
  DeviceClaim& operator=(const DeviceClaim&) = delete;

 private:
  explicit DeviceClaim(int handle) : handle_(handle) {}
  int handle_ = -1;
};

// What QSerialPort::handle() returns: a file descriptor on Unix, a HANDLE (a pointer)
// on Windows. Qt keeps the name of the type private.
using PortHandle = decltype(std::declval<const QSerialPort&>().handle());

// True when the open device behind `handle` has gone away (hung up, unplugged).
// `mayBeGone` is what Qt's error says (errorMayMeanDeviceGone), which is final on some
// platforms; others ask the line itself.
bool deviceHungUp(PortHandle handle, bool mayBeGone);

// Bytes handed to the driver that have not yet gone out on the line.
qint64 bytesLeftInDriver(PortHandle handle);

}  // namespace tamrelo::link
