// Start-up of build/tamrelo beside a bare Qt window of the same size (bare_window.cpp)
// and, when it is installed, beside gtkterm, a serial terminal of the desktop, all started
// fresh, in turn, on one Xvfb that this program starts. Not a test: it prints figures.
//
//   build/bench/ui/tamrelo_startup_bench [--runs N] [--idle-seconds S] [--display N]
//                                        [--tamrelo PATH] [--gtkterm PATH|none]
//
// --tamrelo measures another build of the program (an older one, say) in its place.
// gtkterm is looked for on the PATH unless --gtkterm names it, or none leaves it out
// (Debian: apt-get install gtkterm). It starts with GTK's OpenGL off (GDK_GL=disable):
// on Xvfb GTK would otherwise load the software renderer, some 45 MB that a desktop
// with a graphics driver does not spend that way, and neither program draws with it.
// For each start it measures
//   - start to mapped: from just before fork() to the MapNotify of the program's
//     top-level window. Without a window manager the server sends MapNotify for the
//     root's children to a client that selected SubstructureNotify on the root; the
//     window is tied to the child by its _NET_WM_PID.
//   - start to painted: to the first drawing into that window (a DAMAGE notification).
//     Qt maps the window first and paints it when the server exposes it, so the labels,
//     fields and fonts are paid for between the two: this is when the user sees it.
//   - CPU to painted: CPU time the child's threads had used by then (from
//     /proc/<pid>/task/*/schedstat): much less sensitive than wall time to other load
//     on the machine.
//   - idle CPU: the child's CPU time over --idle-seconds after one second of settling,
//     as a share of one core.
//   - peak RSS: ru_maxrss from wait4() after SIGTERM.
// The first round is a warm-up and is not counted; the order alternates every round.
// Then the bare window is started a few times more with a PC clock like the main
// window's: a 100 ms timer writing the day, hour, minute and second into its fields.
// Its idle CPU is the floor for a window that must show the PC clock.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kDefaultRuns = 15;
constexpr double kDefaultIdleSeconds = 3.0;
constexpr auto kSettleTime = std::chrono::seconds(1);
constexpr auto kMapTimeout = std::chrono::seconds(30);
constexpr auto kServerStartTimeout = std::chrono::seconds(10);
constexpr auto kExitTimeout = std::chrono::seconds(10);
constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;
constexpr int kClockRuns = 5;

struct Program {
  const char* label;
  std::string path;
  const char* argument = nullptr;     // one, or none
  // One variable set in the child, or none.
  const char* variable = nullptr;
  const char* variableValue = nullptr;
};

struct Sample {
  double mappedMs = 0;
  double paintedMs = 0;
  double cpuToPaintedMs = 0;
  double idleCpuPercent = 0;
  double peakRssKb = 0;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "tamrelo_startup_bench: %s\n", what.c_str());
  std::exit(1);
}

double millisecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// CPU time of all threads of `pid` in nanoseconds; threads that have ended are missed,
// which the programs measured here do not rely on at start-up.
std::optional<long long> cpuNanoseconds(pid_t pid) {
  const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(taskDir.c_str());
  if (dir == nullptr) return std::nullopt;
  long long total = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream stat(taskDir + "/" + entry->d_name + "/schedstat");
    long long onCpuNs = 0;
    if (stat >> onCpuNs) total += onCpuNs;
  }
  closedir(dir);
  return total;
}

class XServer {
 public:
  // Starts Xvfb on `display`, or on a free display Xvfb picks when `display` < 0.
  explicit XServer(int display) {
    int fds[2];
    if (pipe(fds) != 0) fail("pipe");
    pid_ = fork();
    if (pid_ < 0) fail("fork");
    if (pid_ == 0) {
      close(fds[0]);
      const int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
      std::vector<std::string> args{"Xvfb"};
      if (display >= 0) args.push_back(":" + std::to_string(display));
      args.insert(args.end(), {"-displayfd", std::to_string(fds[1]), "-screen", "0",
                               "1280x1024x24", "-nolisten", "tcp"});
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = SteadyClock::now() + kServerStartTimeout;
    char c = 0;
    while (SteadyClock::now() < deadline) {
      if (poll(&p, 1, 100) <= 0) continue;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (number.empty()) fail("Xvfb did not start (is it installed? scripts/deps installs it)");
    name_ = ":" + number;
  }
  ~XServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// When the program's top-level window appeared and when its first content was drawn.
struct Appearance {
  SteadyClock::time_point mapped;
  SteadyClock::time_point painted;
};

class WindowWatcher {
 public:
  explicit WindowWatcher(const std::string& display) {
    connection_ = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection_) != 0) fail("cannot connect to " + display);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) fail("the X server has no DAMAGE extension");
    damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    const char* name = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr);
    if (reply == nullptr) fail("cannot intern _NET_WM_PID");
    netWmPid_ = reply->atom;
    std::free(reply);
    xcb_flush(connection_);
  }
  ~WindowWatcher() { xcb_disconnect(connection_); }
  WindowWatcher(const WindowWatcher&) = delete;
  WindowWatcher& operator=(const WindowWatcher&) = delete;

  // Waits until a top-level window of `pid` has been mapped and then drawn into;
  // nothing if the child died or the time ran out. Each new top-level window gets a
  // damage object as it is created, so that its first drawing is reported.
  std::optional<Appearance> waitForWindow(pid_t pid) {
    const auto deadline = SteadyClock::now() + kMapTimeout;
    pollfd p{xcb_get_file_descriptor(connection_), POLLIN, 0};
    std::optional<SteadyClock::time_point> mapped;
    xcb_window_t window = 0;
    while (SteadyClock::now() < deadline) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto now = SteadyClock::now();
        const int type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
          const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
          if (created->parent == root_) {
            xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(connection_);
          }
        } else if (type == XCB_MAP_NOTIFY && !mapped) {
          const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
          if (map->override_redirect == 0 && pidOf(map->window) == pid) {
            mapped = now;
            window = map->window;
          }
        } else if (type == damageNotify_ && mapped) {
          const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
          if (damage->drawable == window) {
            std::free(event);
            return Appearance{*mapped, now};
          }
        }
        std::free(event);
      }
      if (xcb_connection_has_error(connection_) != 0) fail("lost the X connection");
      if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
      poll(&p, 1, 20);
    }
    return std::nullopt;
  }

 private:
  std::optional<pid_t> pidOf(xcb_window_t window) {
    auto* reply = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (reply == nullptr) return std::nullopt;
    std::optional<pid_t> pid;
    if (xcb_get_property_value_length(reply) == 4) {
      pid = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
    }
    std::free(reply);
    return pid;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t netWmPid_ = 0;
  int damageNotify_ = 0;
};

Sample runOnce(const Program& program, const std::string& display, WindowWatcher& watcher,
               double idleSeconds) {
  const auto start = SteadyClock::now();
  const pid_t pid = fork();
  if (pid < 0) fail("fork");
  if (pid == 0) {
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    if (program.variable != nullptr) setenv(program.variable, program.variableValue, 1);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    execl(program.path.c_str(), program.path.c_str(), program.argument,
          static_cast<char*>(nullptr));
    _exit(127);
  }
  Sample sample;
  const auto shown = watcher.waitForWindow(pid);
  if (!shown) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fail(std::string(program.label) + " did not map a window: " + program.path);
  }
  sample.mappedMs = std::chrono::duration<double, std::milli>(shown->mapped - start).count();
  sample.paintedMs = std::chrono::duration<double, std::milli>(shown->painted - start).count();
  sample.cpuToPaintedMs = static_cast<double>(cpuNanoseconds(pid).value_or(0)) / 1e6;

  std::this_thread::sleep_for(kSettleTime);
  const long long idleStartNs = cpuNanoseconds(pid).value_or(0);
  const auto idleStart = SteadyClock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
  const long long idleEndNs = cpuNanoseconds(pid).value_or(idleStartNs);
  const double idleWallMs = millisecondsSince(idleStart);
  sample.idleCpuPercent = 100.0 * static_cast<double>(idleEndNs - idleStartNs) / 1e6 / idleWallMs;

  kill(pid, SIGTERM);
  rusage usage{};
  int status = 0;
  const auto exitDeadline = SteadyClock::now() + kExitTimeout;
  pid_t waited = 0;
  while ((waited = wait4(pid, &status, WNOHANG, &usage)) == 0 &&
         SteadyClock::now() < exitDeadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (waited != pid) {
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
  }
  sample.peakRssKb = static_cast<double>(usage.ru_maxrss);
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

struct Medians {
  double mappedMs;
  double paintedMs;
  double cpuToPaintedMs;
  double idleCpuPercent;
  double peakRssKb;
};

Medians mediansOf(const std::vector<Sample>& samples) {
  const auto column = [&samples](double Sample::*field) {
    std::vector<double> values;
    for (const Sample& s : samples) values.push_back(s.*field);
    return median(values);
  };
  return {column(&Sample::mappedMs), column(&Sample::paintedMs), column(&Sample::cpuToPaintedMs),
          column(&Sample::idleCpuPercent), column(&Sample::peakRssKb)};
}

void usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--runs N] [--idle-seconds S] [--display N] [--tamrelo PATH]"
               " [--gtkterm PATH|none]\n",
               self);
  std::exit(2);
}

// The first executable `name` on the PATH.
std::optional<std::string> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return std::nullopt;
  const std::string folders = path;
  std::size_t begin = 0;
  while (begin <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string folder = folders.substr(begin, end - begin);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  int runs = kDefaultRuns;
  double idleSeconds = kDefaultIdleSeconds;
  int display = -1;
  const char* tamreloPath = TAMRELO_PATH;
  std::optional<std::string> gtktermPath = onPath("gtkterm");
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage(argv[0]);
    const char* value = argv[++i];
    if (arg == "--runs") {
      runs = std::atoi(value);
    } else if (arg == "--idle-seconds") {
      idleSeconds = std::atof(value);
    } else if (arg == "--display") {
      display = std::atoi(value);
    } else if (arg == "--tamrelo") {
      tamreloPath = value;
    } else if (arg == "--gtkterm") {
      gtktermPath = std::string(value) == "none" ? std::nullopt : std::optional<std::string>(value);
    } else {
      usage(argv[0]);
    }
  }
  if (runs < 1 || idleSeconds <= 0) usage(argv[0]);

  std::vector<Program> programs{{"bare window", TAMRELO_BARE_WINDOW_PATH},
                                {"tamrelo", tamreloPath}};
  constexpr std::size_t kBare = 0;
  constexpr std::size_t kTamrelo = 1;
  constexpr std::size_t kGtkterm = 2;
  if (gtktermPath) programs.push_back({"gtkterm", *gtktermPath, nullptr, "GDK_GL", "disable"});

  XServer server(display);
  WindowWatcher watcher(server.name());
  std::printf("Xvfb %s; %d counted runs each after one warm-up, in turn; idle over %.1f s\n",
              server.name().c_str(), runs, idleSeconds);
  if (!gtktermPath) std::printf("gtkterm is not installed: left out\n");
  std::printf("%-5s %-12s %10s %11s %15s %10s %12s\n", "round", "program", "mapped ms",
              "painted ms", "CPU-to-paint ms", "idle CPU %", "peak RSS MB");
  std::vector<std::vector<Sample>> samples(programs.size());
  for (int round = 0; round <= runs; ++round) {
    // Each round begins with another program, so that none always follows the same one.
    for (std::size_t k = 0; k < programs.size(); ++k) {
      const std::size_t which = (k + static_cast<std::size_t>(round)) % programs.size();
      const Program& program = programs[which];
      const Sample s = runOnce(program, server.name(), watcher, idleSeconds);
      std::printf("%-5s %-12s %10.1f %11.1f %15.1f %10.2f %12.2f\n",
                  round == 0 ? "warm" : std::to_string(round).c_str(), program.label, s.mappedMs,
                  s.paintedMs, s.cpuToPaintedMs, s.idleCpuPercent, s.peakRssKb * 1024.0 / kBytesPerMegabyte);
      std::fflush(stdout);
      if (round > 0) samples[which].push_back(s);
    }
  }

  const Program bareWithClock{"bare + clock", TAMRELO_BARE_WINDOW_PATH, "--clock"};
  std::vector<double> clockIdle;
  for (int run = 1; run <= kClockRuns; ++run) {
    const Sample s = runOnce(bareWithClock, server.name(), watcher, idleSeconds);
    std::printf("%-5d %-12s %10.1f %11.1f %15.1f %10.2f %12.2f\n", run, bareWithClock.label,
                s.mappedMs, s.paintedMs, s.cpuToPaintedMs, s.idleCpuPercent,
                s.peakRssKb * 1024.0 / kBytesPerMegabyte);
    std::fflush(stdout);
    clockIdle.push_back(s.idleCpuPercent);
  }

  const Medians b = mediansOf(samples[kBare]);
  const Medians t = mediansOf(samples[kTamrelo]);
  const double kbToMb = 1024.0 / kBytesPerMegabyte;
  std::printf("\nmedians of %d runs        %12s %12s %12s\n", runs, "bare", "tamrelo", "ratio/diff");
  std::printf("start to mapped (ms)      %12.1f %12.1f %11.2fx  (goal <= 1.15x)\n", b.mappedMs,
              t.mappedMs, t.mappedMs / b.mappedMs);
  std::printf("start to painted (ms)     %12.1f %12.1f %11.2fx\n", b.paintedMs,
              t.paintedMs, t.paintedMs / b.paintedMs);
  std::printf("CPU to painted (ms)       %12.1f %12.1f %11.2fx\n", b.cpuToPaintedMs,
              t.cpuToPaintedMs, t.cpuToPaintedMs / b.cpuToPaintedMs);
  std::printf("peak RSS (MB)             %12.2f %12.2f %+11.2f   (goal <= +2 MB)\n",
              b.peakRssKb * kbToMb, t.peakRssKb * kbToMb, (t.peakRssKb - b.peakRssKb) * kbToMb);
  std::printf("idle CPU (%% of one core)  %12.2f %12.2f %+11.2f\n", b.idleCpuPercent,
              t.idleCpuPercent, t.idleCpuPercent - b.idleCpuPercent);
  const double clockFloor = median(clockIdle);
  std::printf("  bare + 100 ms PC clock   %12.2f %12s %+11.2f   (median of %d runs)\n", clockFloor,
              "", t.idleCpuPercent - clockFloor, kClockRuns);
  if (gtktermPath) {
    const Medians g = mediansOf(samples[kGtkterm]);
    std::printf("\nmedians of %d runs        %12s %12s %12s\n", runs, "gtkterm", "tamrelo",
                "ratio");
    std::printf("start to painted (ms)     %12.1f %12.1f %11.2fx\n", g.paintedMs, t.paintedMs,
                t.paintedMs / g.paintedMs);
    std::printf("peak RSS (MB)             %12.2f %12.2f %11.2fx  (goal <= 1.00x)\n",
                g.peakRssKb * kbToMb, t.peakRssKb * kbToMb, t.peakRssKb / g.peakRssKb);
  }
  return 0;
}
