// Runs the built tamrelo-sim as its own process and talks to it through its port,
// the way Tamrelo does: a plain open of the path it prints.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
namespace fs = std::filesystem;

// Generous: under the sanitizers the simulator starts slowly on a shared machine.
constexpr auto kStartTimeout = 20s;
constexpr auto kReplyTimeout = 5s;
constexpr auto kQuietAfterReply = 150ms;  // a reply is one burst; this is well past its end

// Reads from `fd` until `enough` says so or nothing more comes in `quiet`, within `timeout`.
std::string readFrom(int fd, std::chrono::milliseconds timeout, std::chrono::milliseconds quiet) {
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const auto wait = out.empty() ? left : std::min(left, quiet);
    if (wait.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(wait.count()));
    if (r <= 0 || (p.revents & POLLIN) == 0) break;
    char buf[512];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

struct Exit {
  bool exited = false;
  int code = -1;
};

// One tamrelo-sim process with its stdout on a pipe; killed if a test leaves it running.
class SimProcess {
 public:
  explicit SimProcess(const std::vector<std::string>& args) {
    int out[2];
    int in[2];
    if (::pipe(out) != 0) return;
    if (::pipe(in) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(in[0], STDIN_FILENO);
      for (int fd : {out[0], out[1], in[0], in[1]}) ::close(fd);
      std::vector<char*> argv{const_cast<char*>(TAMRELO_SIM_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(TAMRELO_SIM_PATH, argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(in[0]);
    stdout_ = out[0];
    stdin_ = in[1];
  }
  ~SimProcess() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
    if (stdin_ >= 0) ::close(stdin_);
  }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // The next line on stdout, without its line end; empty when none came within `timeout`.
  std::string nextLine(std::chrono::milliseconds timeout = kStartTimeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (unread_.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      const std::string more = readFrom(stdout_, left, 10ms);
      if (more.empty()) break;
      unread_ += more;
    }
    const auto end = unread_.find('\n');
    if (end == std::string::npos) return {};
    const std::string line = unread_.substr(0, end);
    unread_.erase(0, end + 1);
    return line;
  }
  std::string firstLine() { return nextLine(); }

  // A command line on the simulator's standard input.
  void command(const std::string& line) {
    const std::string bytes = line + "\n";
    ASSERT_EQ(::write(stdin_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  std::string allStdout() { return std::exchange(unread_, {}) + readFrom(stdout_, kReplyTimeout, 200ms); }

  void signal(int sig) { ::kill(pid_, sig); }

  Exit wait() {
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        reaped_ = true;
        return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
      }
      ::usleep(10'000);
    }
    return {};
  }

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  int stdin_ = -1;
  std::string unread_;  // read from stdout, not yet taken as a line
  bool reaped_ = false;
};

const std::string kPortPrefix = "tamrelo-sim: port ";

class SimOverItsPort : public testing::Test {
 protected:
  void SetUp() override {
    link_ = fs::temp_directory_path() / ("tamrelo-sim-test-" + std::to_string(::getpid()));
    fs::remove(link_);
    sim_ = std::make_unique<SimProcess>(std::vector<std::string>{"--link", link_.string()});
    const std::string line = sim_->firstLine();
    ASSERT_EQ(line.rfind(kPortPrefix, 0), 0u) << line;
    port_ = line.substr(kPortPrefix.size());
    ASSERT_TRUE(fs::is_symlink(link_));
    EXPECT_EQ(fs::read_symlink(link_), port_);
  }
  void TearDown() override {
    closePort();
    sim_.reset();
    fs::remove(link_);
  }

  void openPort(const fs::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd_, 0) << path;
  }
  void closePort() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string reply() { return readFrom(fd_, kReplyTimeout, kQuietAfterReply); }

  fs::path link_;
  std::string port_;
  std::unique_ptr<SimProcess> sim_;
  int fd_ = -1;
};

std::vector<int> numbers(const std::string& reply) {
  std::vector<int> out;
  std::size_t from = 0;
  for (std::size_t end = reply.find("\r\n"); end != std::string::npos; end = reply.find("\r\n", from)) {
    out.push_back(std::stoi(reply.substr(from, end - from)));
    from = end + 2;
  }
  EXPECT_EQ(from, reply.size()) << "reply does not end with CR LF: " << reply;
  return out;
}

constexpr std::time_t kClockSlackS = 5;

// True when day, hour, minute and second are the host's local time at one second in
// [from, to].
bool showsHostTimeBetween(const std::vector<int>& clock, std::time_t from, std::time_t to) {
  for (std::time_t t = from; t <= to; ++t) {
    std::tm local{};
    ::localtime_r(&t, &local);
    if (clock == std::vector<int>{local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec}) return true;
  }
  return false;
}

TEST_F(SimOverItsPort, AnswersQueriesAndKeepsWhatWasSet) {
  openPort(link_);

  const std::time_t asked = std::time(nullptr);
  send("A");
  const std::vector<int> clock = numbers(reply());
  const std::time_t answered = std::time(nullptr);
  ASSERT_EQ(clock.size(), 4u);
  // Started from the host's local time: the reply is the host's local day and time at
  // some second around the query (whole seconds, so allow a little either side). Asking
  // the host for each of those seconds keeps midnight and the change of day right.
  EXPECT_TRUE(showsHostTimeBetween(clock, asked - kClockSlackS, answered + kClockSlackS))
      << "day " << clock[0] << ", " << clock[1] << ":" << clock[2] << ":" << clock[3];

  send("B");
  EXPECT_EQ(reply(), "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");

  // Set frames cut over two writes, then run together with a query.
  send("C\x03\x09");
  std::this_thread::sleep_for(50ms);
  send("\x05\x07" "D\x02\x08\x1E\x00\x03\x04\x5A\xFF" "B"s);
  EXPECT_EQ(reply(), "2\r\n8\r\n30\r\n0\r\n3\r\n4\r\n90\r\n255\r\n");
  send("A");
  const std::string afterSet = reply();
  EXPECT_TRUE(afterSet == "3\r\n9\r\n5\r\n7\r\n" || afterSet == "3\r\n9\r\n5\r\n8\r\n") << afterSet;

  // Stray bytes are ignored; the line stays in step.
  send("xyz\r\nB");
  EXPECT_EQ(reply(), "2\r\n8\r\n30\r\n0\r\n3\r\n4\r\n90\r\n255\r\n");

  // Closing and reopening the port (Tamrelo's port dialog) keeps the line and the state.
  closePort();
  openPort(port_);
  send("B");
  EXPECT_EQ(reply(), "2\r\n8\r\n30\r\n0\r\n3\r\n4\r\n90\r\n255\r\n");
}

TEST_F(SimOverItsPort, SigtermEndsWithZeroAndRemovesTheLink) {
  sim_->signal(SIGTERM);
  const Exit e = sim_->wait();
  EXPECT_TRUE(e.exited);
  EXPECT_EQ(e.code, 0);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link_)));
}

TEST(SimProcess, SplitReplyComesInTwoBursts) {
  SimProcess sim({"--split", "400"});
  const std::string line = sim.firstLine();
  ASSERT_EQ(line.rfind(kPortPrefix, 0), 0u) << line;
  const int fd = ::open(line.substr(kPortPrefix.size()).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "B", 1), 1);
  EXPECT_EQ(readFrom(fd, kReplyTimeout, 100ms), "1\r\n15\r\n0\r\n0\r\n");
  EXPECT_EQ(readFrom(fd, kReplyTimeout, 100ms), "1\r\n5\r\n60\r\n100\r\n");
  ::close(fd);
  sim.signal(SIGINT);
  EXPECT_EQ(sim.wait().code, 0);
}

TEST(SimProcess, ReplacesAStaleLinkButNoOtherFile) {
  const fs::path dir = fs::temp_directory_path() / ("tamrelo-sim-links-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path stale = dir / "stale";
  fs::create_symlink("/dev/pts/no-such-port", stale);
  {
    SimProcess sim({"--link", stale.string()});
    const std::string line = sim.firstLine();
    ASSERT_EQ(line.rfind(kPortPrefix, 0), 0u) << line;
    EXPECT_EQ(fs::read_symlink(stale), line.substr(kPortPrefix.size()));
    sim.signal(SIGTERM);
    EXPECT_EQ(sim.wait().code, 0);
  }
  const fs::path file = dir / "file";
  std::ofstream(file) << "keep me";
  {
    SimProcess sim({"--link", file.string()});
    EXPECT_EQ(sim.allStdout(), "");  // no port line: it stops before serving
    EXPECT_EQ(sim.wait().code, 1);
  }
  std::string kept;
  std::getline(std::ifstream(file), kept);
  EXPECT_EQ(kept, "keep me");
  fs::remove_all(dir);
}

TEST(SimProcess, CommandLineExitCodes) {
  {
    SimProcess help({"--help"});
    EXPECT_NE(help.allStdout().find("Usage: tamrelo-sim"), std::string::npos);
    EXPECT_EQ(help.wait().code, 0);
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--delay"}, {"--drift", "x"}, {"--fox", "ofset=1"}, {"--fox", "", "--no-reply"}}) {
    SimProcess bad(args);
    EXPECT_EQ(bad.allStdout(), "");
    EXPECT_EQ(bad.wait().code, 2) << args[0];
  }
}

// Several foxes on one port, each plugged in and pulled as a test says.
class FoxesOnOnePort : public testing::Test {
 protected:
  void start(const std::vector<std::string>& args) {
    sim_ = std::make_unique<SimProcess>(args);
    const std::string line = sim_->firstLine();
    ASSERT_EQ(line.rfind(kPortPrefix, 0), 0u) << line;
    ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 1 plugged in");
    fd_ = ::open(line.substr(kPortPrefix.size()).c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override {
    if (fd_ >= 0) ::close(fd_);
  }
  void send(const std::string& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  std::string reply(std::chrono::milliseconds timeout = kReplyTimeout) {
    return readFrom(fd_, timeout, kQuietAfterReply);
  }

  std::unique_ptr<SimProcess> sim_;
  int fd_ = -1;
};

constexpr std::time_t kTwoHoursS = 2 * 60 * 60;

TEST_F(FoxesOnOnePort, EachAnswersAsItselfAndKeepsWhatItWasSentWhileAway) {
  start({"--fox", "config=1:15:0:0:1:5:60:100", "--fox", "offset=+7200000,config=2:16:30:0:2:5:90:120",
         "--away", "2000"});
  send("B");
  EXPECT_EQ(reply(), "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");
  send("D\x01\x0F\x00\x00\x04\x05\x3C\x64" "C\x03\x09\x05\x07" "B"s);
  const auto clockSet = std::chrono::steady_clock::now();
  // Answered: the frames have reached fox 1 before it is pulled.
  EXPECT_EQ(reply(), "1\r\n15\r\n0\r\n0\r\n4\r\n5\r\n60\r\n100\r\n");

  sim_->command("next");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 1 pulled");
  // The port stays open and nothing answers; what is sent now is lost.
  send("B");
  EXPECT_EQ(reply(500ms), "");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 2 plugged in");
  EXPECT_EQ(reply(300ms), "") << "the next fox never saw the query";

  send("B");
  EXPECT_EQ(reply(), "2\r\n16\r\n30\r\n0\r\n2\r\n5\r\n90\r\n120\r\n");
  const std::time_t asked = std::time(nullptr);
  send("A");
  const std::vector<int> clock = numbers(reply());
  const std::time_t answered = std::time(nullptr);
  EXPECT_TRUE(
      showsHostTimeBetween(clock, asked + kTwoHoursS - kClockSlackS, answered + kTwoHoursS + kClockSlackS))
      << "two hours ahead: day " << clock.at(0) << ", " << clock.at(1) << ":" << clock.at(2) << ":" << clock.at(3);

  sim_->command("plug 1");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 2 pulled");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 1 plugged in");
  send("B");
  EXPECT_EQ(reply(), "1\r\n15\r\n0\r\n0\r\n4\r\n5\r\n60\r\n100\r\n");
  // Its clock ran on while it was away, from 09:05:07 on day 3.
  send("A");
  const std::vector<int> ranOn = numbers(reply());
  const auto away = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - clockSet);
  ASSERT_EQ(ranOn.size(), 4u);
  EXPECT_EQ((std::vector<int>{ranOn[0], ranOn[1], ranOn[2]}), (std::vector<int>{3, 9, 5}));
  EXPECT_GE(ranOn[3], 7 + away.count() - 1);
  EXPECT_LE(ranOn[3], 7 + away.count() + 1);
}

TEST_F(FoxesOnOnePort, APulledFoxsReplyIsLostWithIt) {
  start({"--fox", "", "--fox", "config=9:9:9:9:9:9:9:9", "--split", "1500", "--away", "0"});
  send("B");
  // The first half shows that fox 1 has the query; the second is due 1.5 s later.
  EXPECT_EQ(reply(), "1\r\n15\r\n0\r\n0\r\n");
  sim_->command("next");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 1 pulled");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 2 plugged in");
  EXPECT_EQ(reply(2500ms), "");
  send("B");
  EXPECT_EQ(reply(), "9\r\n9\r\n9\r\n9\r\n") << "fox 2 answers, from its own configuration";
}

TEST_F(FoxesOnOnePort, TimedCourseGoesRoundOnItsOwn) {
  start({"--fox", "", "--fox", "", "--plugged", "400", "--away", "200"});
  for (const char* expected : {"fox 1 pulled", "fox 2 plugged in", "fox 2 pulled", "fox 1 plugged in"}) {
    EXPECT_EQ(sim_->nextLine(), "tamrelo-sim: "s + expected);
  }
}

TEST_F(FoxesOnOnePort, SigusrOneIsNextAndBadCommandsChangeNothing) {
  start({"--fox", "", "--fox", "", "--fox", "", "--away", "0"});
  sim_->command("bogus");
  sim_->command("plug 4");
  sim_->command("pull");
  ASSERT_EQ(sim_->nextLine(), "tamrelo-sim: fox 1 pulled");
  sim_->signal(SIGUSR1);
  EXPECT_EQ(sim_->nextLine(), "tamrelo-sim: fox 2 plugged in");
  sim_->signal(SIGUSR1);
  EXPECT_EQ(sim_->nextLine(), "tamrelo-sim: fox 2 pulled");
  EXPECT_EQ(sim_->nextLine(), "tamrelo-sim: fox 3 plugged in");
  sim_->signal(SIGTERM);
  EXPECT_EQ(sim_->wait().code, 0);
}

}  // namespace
