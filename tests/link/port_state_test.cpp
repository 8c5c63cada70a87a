#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QMetaEnum>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace tamrelo::link {
namespace {

using namespace std::chrono_literals;
using test::runFor;
using test::waitUntil;
using Kind = PortState::Kind;
using Code = ProcessError::Code;

// Every state the component reports, whatever ErrorNoise lets through, in order.
TEST(PortStateTest, OpenFailHangUpAndCloseAreEachReportedOnce) {
  TSerialPortNG port;
  port.setErrorNoise(0);
  std::vector<PortState> states;
  QObject::connect(&port, &TSerialPortNG::OnStateEvent, [&](const PortState& s) { states.push_back(s); });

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
  ASSERT_TRUE(waitUntil([&] { return states.size() > 3; }, 3s));
  EXPECT_EQ(states[3].kind, Kind::HungUp);
  EXPECT_EQ(states[3].code, Code::HungUp);
  EXPECT_FALSE(port.Active());
  runFor(200ms);
  EXPECT_EQ(states.size(), 4u) << "one report per hang-up";
}

// What one listener of a port hears, in order: the kind of each state, the code of each
// report.
struct Heard {
  std::vector<Kind> states;
  std::vector<Code> errors;
  std::vector<QString> messages;

  void listen(TSerialPortNG& port, Qt::ConnectionType type) {
    QObject::connect(
        &port, &TSerialPortNG::OnStateEvent, &port,
        [this](const PortState& s) { states.push_back(s.kind); }, type);
    QObject::connect(
        &port, &TSerialPortNG::OnProcessError, &port,
        [this](const ProcessError& e) {
          errors.push_back(e.code);
          messages.push_back(e.message);
        },
        type);
  }
};

// Any number of listeners, each on its own connection: every one hears every state and
// every report, whole, also through a queued connection (a listener on another thread).
TEST(PortStateTest, EveryListenerHearsEveryStateAndEveryReport) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::Close, nullptr);
  ASSERT_TRUE(pty);
  TSerialPortNG port;
  Heard first;
  Heard second;
  Heard queued;
  first.listen(port, Qt::DirectConnection);
  second.listen(port, Qt::DirectConnection);
  queued.listen(port, Qt::QueuedConnection);

  port.setCommPort(dir.filePath(QStringLiteral("absent")));
  port.setActive(true);  // fails: a report and a state
  port.setCommPort(QString::fromStdString(pty->slavePath()));
  port.setActive(true);
  port.SendString(QByteArray(1, 'A'));
  port.SendString(QByteArray(1, 'B'));  // busy: a report
  pty->closeMaster();
  ASSERT_TRUE(waitUntil([&] { return !port.Active(); }, 3s));
  waitUntil([&] { return queued.states.size() >= first.states.size(); }, 1s);

  const std::vector<Kind> states{Kind::OpenFailed, Kind::Opened, Kind::HungUp};
  for (const Heard* heard : {&first, &second, &queued}) {
    SCOPED_TRACE(heard == &first ? "first" : heard == &second ? "second" : "queued");
    EXPECT_EQ(heard->states, states);
    EXPECT_EQ(heard->errors, first.errors);
    EXPECT_EQ(heard->messages, first.messages);
    for (const Code code : {Code::NotFound, Code::WriteBusy, Code::HungUp}) {
      EXPECT_EQ(std::count(heard->errors.begin(), heard->errors.end(), code), 1)
          << QMetaEnum::fromType<Code>().valueToKey(static_cast<int>(code));
    }
  }
}

// A listener that reopens the port when it hears it close: the next listener still hears
// "closed" before "opened", not the other way round.
TEST(PortStateTest, AStateThatAListenerBringsAboutComesAfterTheOneItHeard) {
  auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::KeepOpen, nullptr);
  ASSERT_TRUE(pty);
  TSerialPortNG port;
  port.setCommPort(QString::fromStdString(pty->slavePath()));
  port.setActive(true);
  ASSERT_TRUE(port.Active());

  std::vector<Kind> reopener;
  QObject::connect(&port, &TSerialPortNG::OnStateEvent, [&](const PortState& s) {
    reopener.push_back(s.kind);
    if (s.kind == Kind::Closed) {
      port.setActive(true);
      EXPECT_TRUE(port.Active());
    }
  });
  Heard next;
  next.listen(port, Qt::DirectConnection);

  port.setActive(false);
  EXPECT_TRUE(port.Active());
  EXPECT_EQ(reopener, (std::vector<Kind>{Kind::Closed, Kind::Opened}));
  EXPECT_EQ(next.states, (std::vector<Kind>{Kind::Closed, Kind::Opened}));
}

}  // namespace
}  // namespace tamrelo::link
