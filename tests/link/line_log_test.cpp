/*
 * Drives a real port over pseudo terminals and compares what it writes to the "tamrelo.link"
 * logging category with the events that took place. A message handler collects the lines, and a
 * filter rule switches the category on. Both are settings of the whole process, so each is held by
 * an object that takes it back at the end of the test. The first test expects one line for each
 * event in its table, the second expects none while no rule is set.
 */
#include "link/link_log.h"
#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

namespace tamrelo::link {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Catches what the line log writes while it lives, and puts back the handler before it.
class LineLogCatcher {
 public:
  // One catcher at a time: Qt takes a plain function as handler, so the way to the lines is a
  // static pointer, and a second catcher would take it over. That is also why it can't be copied.
  LineLogCatcher() : previous_(qInstallMessageHandler(&LineLogCatcher::handle)) { caught_ = &lines; }
  ~LineLogCatcher() {
    qInstallMessageHandler(previous_);
    caught_ = nullptr;
  }
  LineLogCatcher(const LineLogCatcher&) = delete;
  LineLogCatcher& operator=(const LineLogCatcher&) = delete;

  QStringList lines;

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // Messages of other categories are dropped while the catcher lives, not passed on to the
    // handler before it.
    if (caught_ != nullptr && context.category != nullptr &&
        QLatin1String(context.category) == QLatin1String("tamrelo.link")) {
      caught_->append(message);
    }
  }

  static inline QStringList* caught_ = nullptr;
  QtMessageHandler previous_;
};

// Switches the line log on the way a user does, for the life of the object.
class LineLogOn {
 public:
  LineLogOn() { QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.link.debug=true")); }
  ~LineLogOn() { QLoggingCategory::setFilterRules(QString()); }
  LineLogOn(const LineLogOn&) = delete;
  LineLogOn& operator=(const LineLogOn&) = delete;
};

// A failure is reported here, but the null pointer is still returned, so callers assert on it
// before they use it.
std::unique_ptr<PseudoTerminal> makePty(PseudoTerminal::SlaveSide side) {
  std::string error;
  auto pty = PseudoTerminal::create(side, &error);
  EXPECT_TRUE(pty) << error;
  return pty;
}

// A clock query and its reply, a refused open, a close and a hang-up, as the log tells
// them: each event once, with its wall-clock time to the millisecond in front.
TEST(LineLog, TellsEveryFrameAndClusterInHexAndEveryOpenCloseAndError) {
  auto pty = makePty(PseudoTerminal::SlaveSide::KeepOpen);
  auto pulled = makePty(PseudoTerminal::SlaveSide::Close);
  ASSERT_TRUE(pty && pulled);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A name inside a new, empty directory, so that opening it is sure to fail as not found.
  const QString absent = dir.filePath(QStringLiteral("absent"));
  const QString path = QString::fromStdString(pty->slavePath());
  const QString pulledPath = QString::fromStdString(pulled->slavePath());

  LineLogCatcher log;
  LineLogOn on;
  TSerialPortNG port;
  QStringList reported;  // the OS's own messages, as the component reports them
  QObject::connect(&port, &TSerialPortNG::OnProcessError,
                   [&](const ProcessError& e) { reported << e.message; });
  port.OnRxClusterEvent = [](TSerialPortNG* sender) { sender->ReadNextClusterAsString(); };

  port.setCommPort(absent);
  port.setActive(true);
  ASSERT_EQ(reported.size(), 1);
  // The wording of the system's message can differ between machines, so the expected line is made
  // from the reported one. It is copied now, before the hang-up further down can add its own
  // report.
  const QString notFound = reported.front();

  port.setCommPort(path);
  port.setActive(true);
  ASSERT_TRUE(port.Active());
  port.SendString(QByteArrayLiteral("A"));
  std::string sent;
  // Reads in short slices, so that waitUntil can go on checking its time limit. Its result isn't
  // needed: if nothing came, the comparison with "A" fails.
  waitUntil([&] {
    sent += pty->read(1ms, 1ms);
    return !sent.empty();
  }, 3s);
  EXPECT_EQ(sent, "A");
  ASSERT_TRUE(pty->write("12\r\n8\r\n30\r\n5\r\n"));
  // The 14 bytes must come out as one cluster, and the port may only be closed once its line is
  // there, or the log could miss it.
  ASSERT_TRUE(waitUntil([&] { return log.lines.filter(QStringLiteral("received")).size() == 1; }, 3s));
  port.setActive(false);

  port.setCommPort(pulledPath);
  port.setActive(true);
  ASSERT_TRUE(port.Active());
  // Closing the master's end hangs up the line. The port is then expected to go inactive by
  // itself, with no setActive(false), which gives both an error and a close in the log.
  pulled->closeMaster();
  ASSERT_TRUE(waitUntil([&] { return !port.Active(); }, 3s));

  const QString time = QStringLiteral(R"(\d\d:\d\d:\d\d\.\d\d\d)");
  struct Row {
    const char* event;
    QString pattern;  // after the time
  };
  const Row rows[] = {
      {"refused open", QStringLiteral("error %1 Open NotFound: %2")
                           .arg(QRegularExpression::escape(absent), QRegularExpression::escape(notFound))},
      {"open", QStringLiteral("opened %1").arg(QRegularExpression::escape(path))},
      {"frame sent", QStringLiteral("sent 41")},
      {"cluster received", QStringLiteral("received 31 32 0d 0a 38 0d 0a 33 30 0d 0a 35 0d 0a "
                                          R"(\(first byte %1\))").arg(time)},
      {"close", QStringLiteral("closed %1").arg(QRegularExpression::escape(path))},
      {"hang-up", QStringLiteral("error %1 Close HungUp: the line hung up: the device went away")
                      .arg(QRegularExpression::escape(pulledPath))},
      {"close after the hang-up", QStringLiteral("closed %1").arg(QRegularExpression::escape(pulledPath))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    // Both texts go into one arg() call, which fills them in a single pass, so a percent sign
    // within the pattern is not taken for a place marker. The anchors matter because filter() also
    // accepts a match inside a longer line.
    const QRegularExpression line(QStringLiteral("^%1 %2$").arg(time, row.pattern));
    ASSERT_TRUE(line.isValid()) << line.errorString().toStdString();
    EXPECT_EQ(log.lines.filter(line).size(), 1) << log.lines.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(LineLog, IsOffUntilTheRulesSwitchItOn) {
  // Rules from this environment variable override those set in the program, so the category may be
  // on from the start and the test would say nothing about the default.
  if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) GTEST_SKIP() << "rules set from outside";
  auto pty = makePty(PseudoTerminal::SlaveSide::KeepOpen);
  ASSERT_TRUE(pty);
  LineLogCatcher log;
  EXPECT_FALSE(lcLink().isDebugEnabled());
  TSerialPortNG port;
  port.OnRxClusterEvent = [](TSerialPortNG* sender) { sender->ReadNextClusterAsString(); };
  port.setCommPort(QString::fromStdString(pty->slavePath()));
  port.setActive(true);
  port.SendString(QByteArrayLiteral("A"));
  ASSERT_TRUE(pty->write("12\r\n"));
  // Gives the cluster time to arrive, so that an open, a sent frame, a cluster and a close have
  // all had their chance to be logged before the list is expected to be empty.
  waitUntil([&] { return port.ClusterCount() > 0; }, 500ms);
  port.setActive(false);
  EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace tamrelo::link
