// tamrelo-sim: a transmitter at the far end of a pseudo-terminal. Everything that
// touches the operating system lives here; the transmitter itself is Device.
#include "sim_clock_start.h"
#include "sim_course.h"
#include "sim_device.h"
#include "sim_offset.h"
#include "sim_options.h"
#include "link/pseudo_terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace tamrelo::sim;
using tamrelo::link::PseudoTerminal;
using Clock = std::chrono::steady_clock;

constexpr int kExitRuntimeError = 1;
constexpr int kExitUsage = 2;
constexpr std::size_t kReadChunkBytes = 4096;
// With the slave side held open a hang-up should not happen; if the line reports one
// anyway, look again after this long rather than spinning on it.
constexpr int kHangUpRetryMs = 50;
// A command is a word or two; a longer line is not one.
constexpr std::size_t kMaxCommandBytes = 256;
// poll() takes an int; waking once a minute for nothing costs nothing.
constexpr std::int64_t kMaxPollWaitMs = 60'000;

int gSignalPipeWrite = -1;
volatile std::sig_atomic_t gSignal = 0;

// Every signal is told to the loop through the pipe, by its number; those that end the
// simulator are also kept in gSignal.
void onSignal(int sig) {
  if (sig != SIGUSR1) gSignal = sig;
  const char byte = static_cast<char>(sig);
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t n = ::write(gSignalPipeWrite, &byte, 1);
  errno = savedErrno;
}

void logLine(const std::string& text) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char stamp[32];
  const std::size_t len = std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::snprintf(stamp + len, sizeof stamp - len, ".%03d ", static_cast<int>(ms));
  // One fputs per line, so a line is never torn apart by another writer.
  std::fputs((stamp + text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

std::string osError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Where the transmitter's clock starts: the host's local time moved by `offset`,
// ticking with the host's seconds.
ClockStart hostClockStart(std::chrono::milliseconds offset) {
  const auto steadyNow = Clock::now();
  const auto wallNow = std::chrono::system_clock::now();
  return clockStartFor(wallNow, steadyNow, offset, [](std::time_t seconds) {
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return DayTime{local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  });
}

// The host's local date and time at a steady-clock moment near now.
HostMoment hostMomentAt(Clock::time_point at) {
  const auto system = std::chrono::system_clock::now() +
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(at - Clock::now());
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(system);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(ms);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                         std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                         std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  const auto timeOfDay = std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
                         std::chrono::seconds(local.tm_sec) + (ms - std::chrono::floor<std::chrono::seconds>(ms));
  return {date, timeOfDay};
}

// A symlink to the port that lives as long as this object. It is removed only if it
// still points at our port, so a link that someone has since redirected survives.
class PortLink {
 public:
  PortLink() = default;
  PortLink(const PortLink&) = delete;
  PortLink& operator=(const PortLink&) = delete;
  ~PortLink() {
    if (path_.empty()) return;
    char buf[4096];
    const ssize_t n = ::readlink(path_.c_str(), buf, sizeof buf);
    if (n >= 0 && std::string(buf, static_cast<std::size_t>(n)) == target_) {
      ::unlink(path_.c_str());
      logLine("removed link " + path_);
    }
  }

  // Places the link; a symlink already at `path` is replaced, any other file is not.
  bool create(const std::string& path, const std::string& target, std::string* error) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        *error = path + " exists and is not a symlink; not replacing it";
        return false;
      }
    } else if (errno != ENOENT) {
      *error = osError(path);
      return false;
    }
    // Made beside the old link and renamed over it, so the path never dangles.
    const std::string temporary = path + ".tamrelo-sim-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0) {
      *error = osError("cannot make a symlink at " + temporary);
      return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
      *error = osError("cannot move the symlink to " + path);
      ::unlink(temporary.c_str());
      return false;
    }
    path_ = path;
    target_ = target;
    return true;
  }

 private:
  std::string path_;
  std::string target_;
};

std::string describe(const PseudoTerminal::LineSettings& s) {
  std::string out = std::to_string(s.baudOut) + " baud " + std::to_string(s.dataBits) + (s.parity ? "P" : "N") +
                    (s.twoStopBits ? "2" : "1");
  if (s.baudIn != s.baudOut) out += ", receiving at " + std::to_string(s.baudIn);
  if (s.hardwareFlow) out += ", hardware flow control";
  if (s.softwareFlow) out += ", software flow control";
  if (!s.raw) out += ", not raw";
  return out;
}

bool operator==(const PseudoTerminal::LineSettings& a, const PseudoTerminal::LineSettings& b) {
  return a.baudIn == b.baudIn && a.baudOut == b.baudOut && a.dataBits == b.dataBits && a.parity == b.parity &&
         a.twoStopBits == b.twoStopBits && a.hardwareFlow == b.hardwareFlow && a.softwareFlow == b.softwareFlow &&
         a.raw == b.raw;
}

// One fox of the course and what the log calls it.
struct PlayedFox {
  std::string name;
  Device device;
};

std::string describe(const Configuration& c) {
  std::string out;
  for (std::uint8_t v : c) out += (out.empty() ? "" : " ") + std::to_string(v);
  return out;
}

std::string describeFaults(const Fox& fox) {
  std::string out;
  if (fox.storeWrong) {
    out += ", stores " + std::to_string(fox.storeWrong->first) + " as " + std::to_string(fox.storeWrong->second);
  }
  if (fox.ignoreClockSet) out += ", ignores clock sets";
  if (fox.noReply) out += ", never answers";
  return out;
}

// Standard output carries the lines a caller waits for; one write each, flushed at once.
void announce(const std::string& text) {
  std::fputs(("tamrelo-sim: " + text + "\n").c_str(), stdout);
  std::fflush(stdout);
}

int pollTimeoutMs(const std::deque<Burst>& outbox, bool lineFull, std::optional<Clock::time_point> courseChange) {
  std::optional<Clock::time_point> wake = courseChange;
  if (!outbox.empty() && !lineFull) wake = wake ? std::min(*wake, outbox.front().due) : outbox.front().due;
  if (!wake) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Clock::now());
  return left.count() < 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left.count(), kMaxPollWaitMs));
}

// Commands typed or piped in, one a line; a line is taken when its end has come.
class CommandReader {
 public:
  explicit CommandReader(int fd) : fd_(fd) {}
  int fd() const { return fd_; }

  // Reads what is there; returns the whole lines. On the end of input, or when the
  // input cannot be read (a terminal of which we are in the background), it gives up.
  std::vector<std::string> read() {
    char buf[kReadChunkBytes];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return {};
    if (n <= 0) {
      logLine(n == 0 ? "standard input ended: no more commands from it"
                     : osError("standard input cannot be read, no more commands from it"));
      fd_ = -1;
      return {};
    }
    pending_.append(buf, static_cast<std::size_t>(n));
    std::vector<std::string> lines;
    for (auto end = pending_.find('\n'); end != std::string::npos; end = pending_.find('\n')) {
      lines.push_back(pending_.substr(0, end));
      pending_.erase(0, end + 1);
    }
    if (pending_.size() > kMaxCommandBytes) {
      logLine("command longer than " + std::to_string(kMaxCommandBytes) + " bytes dropped");
      pending_.clear();
    }
    return lines;
  }

 private:
  int fd_;
  std::string pending_;
};

int serve(const Options& options) {
  // Started with standard input closed, the next descriptor made would take its number
  // and be read as commands; an empty input in its place just ends.
  if (::fcntl(STDIN_FILENO, F_GETFD) < 0) ::open("/dev/null", O_RDONLY);
  int signalPipe[2];
  if (::pipe(signalPipe) != 0) {
    std::fprintf(stderr, "tamrelo-sim: %s\n", osError("pipe").c_str());
    return kExitRuntimeError;
  }
  for (int fd : signalPipe) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  gSignalPipeWrite = signalPipe[1];
  struct sigaction action{};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1}) ::sigaction(sig, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Started in the background of a terminal, reading it would stop the simulator; ignored,
  // the read fails instead and the commands are left to SIGUSR1.
  std::signal(SIGTTIN, SIG_IGN);

  std::string error;
  // The slave side stays open here, so the line never hangs up while Tamrelo closes
  // and reopens its port.
  const auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::KeepOpen, &error);
  if (!pty) {
    std::fprintf(stderr, "tamrelo-sim: cannot make a pseudo-terminal: %s\n", error.c_str());
    return kExitRuntimeError;
  }
  const int master = pty->masterFd();
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  PortLink link;
  if (!options.linkPath.empty() && !link.create(options.linkPath, pty->slavePath(), &error)) {
    std::fprintf(stderr, "tamrelo-sim: %s\n", error.c_str());
    return kExitRuntimeError;
  }

  announce("port " + pty->slavePath());
  if (!options.linkPath.empty()) logLine("link " + options.linkPath + " -> " + pty->slavePath());

  // Every fox's clock runs from now, plugged in or not.
  std::vector<PlayedFox> foxes;
  for (const Fox& fox : foxesToPlay(options)) {
    const auto [clockStart, clockSetAt] = hostClockStart(fox.clockOffset);
    foxes.push_back({"fox " + std::to_string(foxes.size() + 1), Device(options, fox, clockStart, clockSetAt)});
    logLine(foxes.back().name + " ready, clock at " + toString(clockStart) +
            (fox.clockOffset.count() != 0 ? ", " + std::to_string(fox.clockOffset.count()) + " ms off the host's" : "") +
            (fox.driftPpm != 0 ? ", drifting " + std::to_string(fox.driftPpm) + " ppm" : "") + ", configuration " +
            describe(fox.configuration) + describeFaults(fox));
  }
  Course course(foxes.size(), {options.pluggedFor, options.awayFor}, Clock::now());
  CommandReader commands(STDIN_FILENO);

  std::deque<Burst> outbox;
  std::size_t sentOfFront = 0;  // bytes of outbox.front() already written
  bool lineFull = false;
  PseudoTerminal::LineSettings lastSettings = pty->lineSettings();


  const auto deliver = [&](PlayedFox& fox, std::string_view bytes, Clock::time_point arrived) {
    for (Reaction& reaction : fox.device.receive(bytes, arrived)) {
      if (reaction.clockSet) reaction.log += "; " + describeOffset(*reaction.clockSet, hostMomentAt(arrived));
      if (!reaction.bursts.empty()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(reaction.bursts.front().due - Clock::now());
        if (wait.count() > 0) reaction.log += "; answering in " + std::to_string(wait.count()) + " ms";
        if (reaction.bursts.size() > 1) reaction.log += ", in two bursts";
      }
      logLine((foxes.size() > 1 ? fox.name + ": " : "") + reaction.log);
      for (Burst& b : reaction.bursts) outbox.push_back(std::move(b));
    }
  };

  // Plugs and pulls as they fall due; a pull takes the line away with all still to go out.
  const auto takeCourseEvents = [&] {
    for (const CourseEvent& event : course.advance(Clock::now())) {
      PlayedFox& fox = foxes.at(event.fox);
      if (event.kind == CourseEvent::Kind::Pulled) {
        std::string log = fox.name + " pulled";
        if (!outbox.empty()) log += ", the rest of its replies lost";
        outbox.clear();
        sentOfFront = 0;
        lineFull = false;
        if (const std::string half = fox.device.unplug(); !half.empty()) log += ", half a frame lost: " + hex(half);
        logLine(log);
        announce(fox.name + " pulled");
      } else {
        logLine(fox.name + " plugged in, clock reads " + toString(fox.device.clockAt(Clock::now())) +
                ", configuration " + describe(fox.device.configuration()));
        announce(fox.name + " plugged in");
      }
    }
  };

  const auto command = [&](const CourseCommand& c, const std::string& said) {
    const auto now = Clock::now();
    const std::string refused = c.kind == CourseCommand::Kind::Next   ? course.next(now)
                                : c.kind == CourseCommand::Kind::Pull ? course.pull(now)
                                                                      : course.plug(c.fox, now);
    logLine("command " + said + (refused.empty() ? "" : " refused: " + refused));
    takeCourseEvents();
  };

  for (;;) {
    takeCourseEvents();

    // Write what is due; a burst that does not fit waits for room, the rest behind it.
    while (!outbox.empty() && outbox.front().due <= Clock::now()) {
      const std::string& bytes = outbox.front().bytes;
      const ssize_t n = ::write(master, bytes.data() + sentOfFront, bytes.size() - sentOfFront);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) {
        logLine(osError("write failed, reply dropped"));
        outbox.pop_front();
        sentOfFront = 0;
        continue;
      }
      if (n > 0) sentOfFront += static_cast<std::size_t>(n);
      lineFull = sentOfFront < bytes.size();
      if (lineFull) break;
      logLine("sent " + std::to_string(bytes.size()) + " bytes \"" + printable(bytes) + "\"");
      outbox.pop_front();
      sentOfFront = 0;
    }

    pollfd fds[3] = {{signalPipe[0], POLLIN, 0},
                     {master, static_cast<short>(POLLIN | (lineFull ? POLLOUT : 0)), 0},
                     {commands.fd(), POLLIN, 0}};  // a negative descriptor is left out
    const int r = ::poll(fds, 3, pollTimeoutMs(outbox, lineFull, course.nextChange()));
    if (r < 0 && errno != EINTR) {
      logLine(osError("poll failed"));
      return kExitRuntimeError;
    }
    if (gSignal != 0) break;
    if (r <= 0) continue;
    if (fds[1].revents & POLLOUT) lineFull = false;
    if (fds[1].revents & POLLIN) {
      char buf[kReadChunkBytes];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) {
        const auto settings = pty->lineSettings();
        if (!(settings == lastSettings)) {
          logLine("line set to " + describe(settings));
          lastSettings = settings;
        }
        const std::string_view bytes(buf, static_cast<std::size_t>(n));
        if (const auto plugged = course.pluggedIn()) {
          // The clock starts its second when the last byte has come over the line.
          deliver(foxes.at(*plugged), bytes, lastByteArrival(Clock::now(), bytes.size(), settings.baudIn));
        } else {
          logLine("lost " + std::to_string(bytes.size()) + " bytes \"" + printable(bytes) + "\": no fox plugged in");
        }
      }
    } else if (fds[1].revents & (POLLHUP | POLLERR)) {
      ::poll(nullptr, 0, kHangUpRetryMs);
    }
    // Commands after the bytes that came with them: what was sent before a pull reaches
    // the fox that was plugged in.
    if (fds[0].revents & POLLIN) {
      char signals[kReadChunkBytes];
      const ssize_t n = ::read(signalPipe[0], signals, sizeof signals);
      for (ssize_t i = 0; i < n; ++i) {
        if (signals[i] == SIGUSR1) command({CourseCommand::Kind::Next, 0}, "SIGUSR1 (next)");
      }
    }
    if (fds[2].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      for (const std::string& line : commands.read()) {
        const CommandParse parsed = parseCommand(line, foxes.size());
        if (parsed.command) {
          command(*parsed.command, "\"" + printable(line) + "\"");
        } else if (!parsed.error.empty()) {
          logLine("command not understood: " + parsed.error);
        }
      }
    }
  }

  const char* name = gSignal == SIGINT ? "SIGINT" : gSignal == SIGTERM ? "SIGTERM" : "SIGHUP";
  logLine(std::string("stopped by ") + name + (outbox.empty() ? "" : ", unsent replies dropped"));
  if (const auto plugged = course.pluggedIn(); plugged && foxes.at(*plugged).device.decoder().midFrame()) {
    logLine("incomplete frame dropped: " + hex(foxes.at(*plugged).device.decoder().pendingBytes()));
  }
  ::close(signalPipe[0]);
  // The write end stays open: a late signal must still find a valid descriptor.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParseResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case ParseResult::Action::Help:
      std::fputs(usageText().c_str(), stdout);
      return 0;
    case ParseResult::Action::Error:
      std::fprintf(stderr, "%s\n", parsed.error.c_str());
      return kExitUsage;
    case ParseResult::Action::Run:
      break;
  }
  return serve(parsed.options);
}
