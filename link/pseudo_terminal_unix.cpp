/*
 * Plays the device end of a serial line through a pseudo-terminal. create() opens the pair and
 * makes it raw, then write() and read() work on the master descriptor while another program uses
 * the slave path. Waiting is done with poll(). The object owns its descriptors, and -1 marks one
 * that is not held.
 */
#include "pseudo_terminal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace tamrelo::link {
namespace {

int toBaud(speed_t speed) {
  switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    // Any speed outside this table, B0 included, gives -1, which differs from the 0 of settings
    // that could not be read.
    default: return -1;
  }
}

int remainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  // Clamped at 0 because poll() takes a negative time-out as waiting without end.
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

std::unique_ptr<PseudoTerminal> PseudoTerminal::create(SlaveSide slave, std::string* error) {
  int master = -1;
  int slaveFd = -1;
  char name[256] = {};
  if (::openpty(&master, &slaveFd, name, nullptr, nullptr) != 0) {
    if (error) *error = std::strerror(errno);
    return nullptr;
  }
  // Raw from the start: before a program has configured the slave side, an echoing
  // line would send our own writes straight back to us.
  termios tio{};
  if (::tcgetattr(slaveFd, &tio) == 0) {
    ::cfmakeraw(&tio);
    ::tcsetattr(slaveFd, TCSANOW, &tio);
  }
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slaveFd, F_SETFD, FD_CLOEXEC);
  std::unique_ptr<PseudoTerminal> pty(new PseudoTerminal);
  pty->masterFd_ = master;
  pty->slavePath_ = name;
  // With Close, slaveFd_ stays -1 and the destructor has only the master to close.
  if (slave == SlaveSide::KeepOpen) {
    pty->slaveFd_ = slaveFd;
  } else {
    ::close(slaveFd);
  }
  return pty;
}

PseudoTerminal::~PseudoTerminal() {
  closeMaster();
  if (slaveFd_ >= 0) ::close(slaveFd_);
}

// write() may take only part of the bytes, so done marks where the next call goes on. EAGAIN comes
// up only if the descriptor was made non-blocking, which create() does not do. After closeMaster()
// a non-empty write returns false.
bool PseudoTerminal::write(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(masterFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EINTR)) {
      continue;
    } else if (n < 0 && (errno == EAGAIN)) {
      pollfd p{masterFd_, POLLOUT, 0};
      ::poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

// The deadline bounds only the wait for the first byte; after that each chunk starts a new quiet
// period. With a 500 ms timeout and 20 ms quiet, bytes at 480 and 490 ms make the call return at
// about 510 ms.
std::string PseudoTerminal::read(std::chrono::milliseconds timeout, std::chrono::milliseconds quiet) {
  std::string out;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    pollfd p{masterFd_, POLLIN, 0};
    const int wait = out.empty() ? remainingMs(deadline) : static_cast<int>(quiet.count());
    const int r = ::poll(&p, 1, wait);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    // While the hang-up lasts, poll() returns at once, so the short sleep below keeps this loop
    // from spinning until a program opens the slave path or the deadline passes.
    if ((p.revents & POLLIN) == 0) {
      // POLLHUP alone: nobody holds the slave side. Wait out the time like a silent line.
      if (out.empty() && remainingMs(deadline) > 0) {
        ::poll(nullptr, 0, 5);
        continue;
      }
      break;
    }
    char buf[4096];
    const ssize_t n = ::read(masterFd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A hang-up can also show up as a failed read; what was gathered before it is still returned.
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool PseudoTerminal::slaveClosed() const {
  // No events are requested, since poll() reports POLLHUP regardless. After closeMaster() the
  // descriptor is -1, which poll() skips, so the answer is false.
  pollfd p{masterFd_, 0, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
}

PseudoTerminal::LineSettings PseudoTerminal::lineSettings() const {
  LineSettings s;
  termios tio{};
  // On a master descriptor the kernel answers with the slave side's settings.
  if (::tcgetattr(masterFd_, &tio) != 0) return s;
  s.baudIn = toBaud(::cfgetispeed(&tio));
  s.baudOut = toBaud(::cfgetospeed(&tio));
  switch (tio.c_cflag & CSIZE) {
    case CS5: s.dataBits = 5; break;
    case CS6: s.dataBits = 6; break;
    case CS7: s.dataBits = 7; break;
    default: s.dataBits = 8; break;
  }
  s.parity = (tio.c_cflag & PARENB) != 0;
  s.twoStopBits = (tio.c_cflag & CSTOPB) != 0;
  s.hardwareFlow = (tio.c_cflag & CRTSCTS) != 0;
  s.softwareFlow = (tio.c_iflag & (IXON | IXOFF)) != 0;
  // Raw needs all three flag groups clear: a single leftover, such as ICRNL turning CR into LF,
  // makes it false.
  s.raw = (tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)) == 0 && (tio.c_oflag & OPOST) == 0 &&
          (tio.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP)) == 0;
  return s;
}

void PseudoTerminal::closeMaster() {
  if (masterFd_ >= 0) {
    ::close(masterFd_);
    // Makes a second call harmless, including the one from the destructor after an explicit close.
    masterFd_ = -1;
  }
}

}  // namespace tamrelo::link
