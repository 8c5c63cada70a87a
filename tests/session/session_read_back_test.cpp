// The session's read-backs against a transmitter played by hand on a pseudo-terminal.
#include "session/session.h"
#include "link/serial_port_ng.h"
#include "tests/support/described.h"
#include "tests/support/line_end.h"
#include "tests/support/wait_until.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;
using test::described;
using test::LineEnd;
using test::waitUntil;

// Day 1, 15:00:00, fox 1 of 5, 60 s and 90 s, 100 runs.
const QByteArray kFirst("D\x01\x0f\x00\x00\x01\x05\x3c\x64", 9);
const QByteArray kSecond("D\x01\x0f\x00\x00\x01\x05\x5a\x64", 9);
const std::string kSecondHeld = "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n90\r\n100\r\n";

// A read-back still waiting for the first "Übertragen" when a second one goes is that
// of a frame the transmitter no longer holds: it is dropped, and only the second
// frame's read-back asks.
TEST(SessionReadBack, ASecondTransferDropsTheReadBackStillQueuedForTheFirst) {
  LineEnd line;
  ASSERT_TRUE(line.ok()) << line.error();
  Session session;
  session.setPortName(QString::fromStdString(line.slavePath()));
  session.openPort();
  ASSERT_TRUE(session.SerialPortNG1->Active());

  QSignalSpy checked(&session, &Session::configurationChecked);
  session.sendConfiguration(kFirst);
  ASSERT_EQ(line.read(9), kFirst.toStdString());
  // A clock query that is not answered holds the first read-back in the queue until its
  // deadline, 1.5 s on.
  session.queryClock(ClockTarget::MainWindow);
  ASSERT_EQ(line.read(1), "A");
  (void)waitUntil([] { return false; }, 600ms);  // the first read-back falls due at 300 ms
  session.sendConfiguration(kSecond);
  ASSERT_EQ(line.read(9), kSecond.toStdString());

  // The transmitter holds the second frame and answers every configuration query.
  int asked = 0;
  std::string received;
  (void)waitUntil(
      [&] {
        received += line.readFor(10ms);
        for (const char byte : received) {
          EXPECT_EQ(byte, 'B');
          ++asked;
          line.write(kSecondHeld);
        }
        received.clear();
        return false;
      },
      3s);
  EXPECT_EQ(asked, 1) << "configuration queries after the second transfer";
  ASSERT_EQ(checked.size(), 1);
  const auto check = checked.at(0).at(0).value<ConfigurationCheck>();
  EXPECT_TRUE(check.confirmed()) << described(check);
  EXPECT_EQ(check.sent.at(static_cast<std::size_t>(ConfigurationField::TransmitTime)), 90);
}

}  // namespace
}  // namespace tamrelo::session
