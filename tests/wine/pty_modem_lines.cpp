// Loaded into wine's processes (LD_PRELOAD) for the line tests under wine: answers the
// two requests a pseudo-terminal refuses, modem status and interrupt counters, as a
// serial port with no modem line raised and nothing counted would. Wine's wait for a
// serial event asks for the modem status every millisecond and gives the wait up when
// it is refused, so without this no "bytes arrived" event ever comes from a
// pseudo-terminal. Every other request, and these on any other device, go through.
#include <dlfcn.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>

namespace {

// Linux numbers the slave ends of its pseudo-terminals with these majors.
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;

bool isPseudoTerminalSlave(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned deviceMajor = major(st.st_rdev);
  return deviceMajor >= kFirstPtySlaveMajor && deviceMajor <= kLastPtySlaveMajor;
}

using Ioctl = int (*)(int, unsigned long, ...);

Ioctl systemIoctl() {
  static const Ioctl next = reinterpret_cast<Ioctl>(dlsym(RTLD_NEXT, "ioctl"));
  return next;
}

}  // namespace

extern "C" int ioctl(int fd, unsigned long request, ...) noexcept {
  va_list args;
  va_start(args, request);
  void* const argument = va_arg(args, void*);
  va_end(args);
  const int result = systemIoctl()(fd, request, argument);
  const int error = errno;
  const bool refusedByPty = result != 0 && error == ENOTTY &&
                            (request == TIOCMGET || request == TIOCGICOUNT) &&
                            isPseudoTerminalSlave(fd);
  if (!refusedByPty) {
    errno = error;
    return result;
  }
  if (request == TIOCMGET) {
    *static_cast<int*>(argument) = 0;
  } else {
    std::memset(argument, 0, sizeof(serial_icounter_struct));
  }
  return 0;
}
