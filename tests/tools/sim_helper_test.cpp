// The helper with which the program's own tests start and steer tamrelo-sim, used here
// against the real simulator without the program.
#include "tests/support/sim_process.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <poll.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace tamrelo::e2e {
namespace {

using test::SimProcess;

constexpr int kReplyTimeoutMs = 5000;
constexpr int kQuietAfterReplyMs = 150;
constexpr int kNothingComesMs = 1000;

// Sends the configuration query and returns what came back.
std::string configurationOf(int fd) {
  if (::write(fd, "B", 1) != 1) return "write failed";
  std::string out;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, out.empty() ? kReplyTimeoutMs : kQuietAfterReplyMs) > 0) {
    char buf[256];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

TEST(SimProcessHelper, StartsSeveralFoxesWaitsForThemAndSteersTheCourse) {
  SimProcess sim;
  ASSERT_TRUE(sim.start({"--fox", "config=1:15:0:0:1:5:60:100", "--fox", "config=1:15:0:0:2:5:60:100", "--away",
                         "500"}))
      << sim.error().toStdString();
  const int fd = ::open(sim.portPath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(sim.waitForPluggedIn(1));
  EXPECT_EQ(configurationOf(fd), "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");

  // The event loop runs while the helper waits: the program under test is not stopped.
  bool loopRan = false;
  QTimer::singleShot(0, [&] { loopRan = true; });
  sim.next();
  EXPECT_TRUE(sim.waitForPulled(1));
  EXPECT_TRUE(sim.waitForPluggedIn(2));
  EXPECT_TRUE(loopRan);
  EXPECT_EQ(configurationOf(fd), "1\r\n15\r\n0\r\n0\r\n2\r\n5\r\n60\r\n100\r\n");

  sim.plug(1);
  EXPECT_TRUE(sim.waitForPluggedIn(1)) << "the second time fox 1 is plugged in";
  EXPECT_EQ(configurationOf(fd), "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");

  sim.pull();
  EXPECT_TRUE(sim.waitForPulled(1));
  EXPECT_FALSE(sim.waitForPluggedIn(2, kNothingComesMs)) << "after pull no fox follows";
  EXPECT_FALSE(sim.waitForPulled(2, kNothingComesMs)) << "fox 2's pull was passed over by the later wait";
  ::close(fd);
}

}  // namespace
}  // namespace tamrelo::e2e

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
