#include "device_access.h"
#include "qt_errors.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace tamrelo::link {

const Platform kThisPlatform = Platform::Unix;
namespace {

using Code = ProcessError::Code;

DeviceClaim::Failure failure(Code code, const QString& device, int error) {
  return {code, device + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error))};
}

Code codeForOpenErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case EIO:  // a serial node without hardware behind it
      return Code::NotFound;
    case EACCES:
    case EPERM:
      return Code::PermissionDenied;
    case EBUSY:
      return Code::InUse;
    default:
      return Code::OpenFailed;
  }
}

}  // namespace

std::unique_ptr<DeviceClaim> DeviceClaim::acquire(const QString& device, Failure* out) {
  const QByteArray path = QFile::encodeName(device);
  if (path.isEmpty()) {
    *out = {Code::NotFound, QStringLiteral("no device name")};
    return nullptr;
  }
  // Look before opening: opening a regular file for writing is already too much.
  struct stat before {};
  if (::stat(path.constData(), &before) != 0) {
    *out = failure(codeForOpenErrno(errno), device, errno);
    return nullptr;
  }
  if (!S_ISCHR(before.st_mode)) {
    *out = {Code::NotASerialDevice, device + QStringLiteral(": not a serial device")};
    return nullptr;
  }
  const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *out = failure(codeForOpenErrno(errno), device, errno);
    return nullptr;
  }
  std::unique_ptr<DeviceClaim> claim(new DeviceClaim(fd));
  // The name may have been swapped for something else between stat() and open().
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev ||
      ::isatty(fd) == 0) {
    *out = {Code::NotASerialDevice, device + QStringLiteral(": not a serial device")};
    return nullptr;
  }
  // The lock belongs to the device node, whatever name reached it, and binds root too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    *out = error == EWOULDBLOCK
               ? Failure{Code::InUse, device + QStringLiteral(": in use by another program")}
               : failure(Code::OpenFailed, device, error);
    return nullptr;
  }
  return claim;
}

DeviceClaim::~DeviceClaim() {
  if (handle_ >= 0) ::close(handle_);  // releases the lock
}

bool deviceHungUp(PortHandle handle, bool /*mayBeGone*/) {
  // Qt reports EAGAIN as a lost resource too, so ask the line itself.
  if (handle < 0) return true;
  pollfd p{handle, POLLIN, 0};
  const int r = ::poll(&p, 1, 0);
  if (r < 0) return errno == EBADF;
  return r == 1 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

qint64 bytesLeftInDriver(PortHandle handle) {
  int pending = 0;
  if (handle < 0 || ::ioctl(handle, TIOCOUTQ, &pending) != 0) return 0;
  return pending;
}

}  // namespace tamrelo::link
