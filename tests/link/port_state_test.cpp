#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tamrelo::link {
namespace {

using namespace std::chrono_literals;
using Kind = PortState::Kind;
using Code = ProcessError::Code;

bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return done();
}

// Every state the component reports, whatever ErrorNoise lets through, in order.
TEST(PortStateTest, OpenFailHangUpAndCloseAreEachReportedOnce) {
  TSerialPortNG port;
  port.setErrorNoise(0);
  std::vector<PortState> states;
  port.OnStateEvent = [&](TSerialPortNG*, const PortState& s) { states.push_back(s); };

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  port.setCommPort(dir.filePath(QStringLiteral("absent")));
  port.setActive(true);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].kind, Kind::OpenFailed);
  EXPECT_EQ(states[0].code, Code::NotFound);
  // The OS's own reason, without the device's name in front.
  EXPECT_FALSE(states[0].message.isEmpty());
  EXPECT_FALSE(states[0].message.contains(QStringLiteral("absent"))) << states[0].message.toStdString();

  // Closed on request even though the open had failed: the port stays closed now.
  port.setActive(false);
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[1].kind, Kind::Closed);
  port.setActive(false);
  EXPECT_EQ(states.size(), 2u) << "a second close is no news";

  std::string error;
  auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::Close, &error);
  ASSERT_TRUE(pty) << error;
  port.setCommPort(QString::fromStdString(pty->slavePath()));
  port.setActive(true);
  ASSERT_EQ(states.size(), 3u);
  EXPECT_EQ(states[2].kind, Kind::Opened);
  port.setActive(true);
  EXPECT_EQ(states.size(), 3u);

  pty->closeMaster();
  ASSERT_TRUE(runUntil([&] { return states.size() > 3; }, 3s));
  EXPECT_EQ(states[3].kind, Kind::HungUp);
  EXPECT_EQ(states[3].code, Code::HungUp);
  EXPECT_FALSE(port.Active());
  runUntil([] { return false; }, 200ms);
  EXPECT_EQ(states.size(), 4u) << "one report per hang-up";

  port.OnStateEvent = nullptr;
}

}  // namespace
}  // namespace tamrelo::link
