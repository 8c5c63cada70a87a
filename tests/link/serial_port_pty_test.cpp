#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tamrelo::link {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Code = ProcessError::Code;
using test::runFor;
using test::waitUntil;

struct Received {
  QByteArray bytes;
  Clock::time_point at;
  std::optional<Clock::time_point> firstByte;
};

std::unique_ptr<PseudoTerminal> makePty(PseudoTerminal::SlaveSide side) {
  std::string error;
  auto pty = PseudoTerminal::create(side, &error);
  EXPECT_TRUE(pty) << error;
  return pty;
}

QByteArray qbytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

std::chrono::microseconds cpuTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The test plays the transmitter on the master side of a pseudo-terminal.
class SerialPortPty : public ::testing::Test {
 protected:
  void SetUp() override {
    pty_ = makePty(PseudoTerminal::SlaveSide::KeepOpen);
    ASSERT_TRUE(pty_);
    port_ = std::make_unique<TSerialPortNG>();
    watch(*port_);
    port_->setCommPort(QString::fromStdString(pty_->slavePath()));
  }

  void watch(TSerialPortNG& port) {
    QObject::connect(&port, &TSerialPortNG::OnProcessError, &port,
                     [this](const ProcessError& e) { errors_.push_back(e); });
    port.OnRxClusterEvent = [this](TSerialPortNG* sender) {
      QByteArray bytes = sender->ReadNextClusterAsString();
      received_.push_back({std::move(bytes), Clock::now(), sender->LastClusterFirstByteTime()});
    };
  }

  void open() {
    port_->setActive(true);
    ASSERT_TRUE(port_->Active()) << (errors_.empty() ? "" : errors_.back().message.toStdString());
  }

  int count(Code code) const {
    int n = 0;
    for (const ProcessError& e : errors_) n += e.code == code ? 1 : 0;
    return n;
  }

  // Writes `bytes` from the far end `afterMs` from now, while the event loop runs.
  void writeLater(int afterMs, std::string bytes) {
    QTimer::singleShot(afterMs, Qt::PreciseTimer, [this, b = std::move(bytes)] {
      writtenAt_.push_back(Clock::now());
      ASSERT_TRUE(pty_->write(b));
    });
  }

  std::unique_ptr<PseudoTerminal> pty_;
  std::unique_ptr<TSerialPortNG> port_;
  std::vector<ProcessError> errors_;
  std::vector<Received> received_;
  std::vector<Clock::time_point> writtenAt_;
};

// A new component speaks a transmitter's line without being told: 9600 8N1.
TEST_F(SerialPortPty, FarEndSeesTheLineSettingsOfATransmitterLine) {
  open();
  port_->setDTRState(true);
  const PseudoTerminal::LineSettings s = pty_->lineSettings();
  EXPECT_EQ(s.baudIn, 9600);
  EXPECT_EQ(s.baudOut, 9600);
  EXPECT_EQ(s.dataBits, 8);
  EXPECT_FALSE(s.parity);
  EXPECT_FALSE(s.twoStopBits);
  EXPECT_FALSE(s.hardwareFlow);
  EXPECT_FALSE(s.softwareFlow);
  EXPECT_TRUE(s.raw);
  // A pseudo-terminal has no DTR/RTS: reported as a warning, nothing worse.
  for (const ProcessError& e : errors_) {
    EXPECT_EQ(e.code, Code::ModemLinesUnsupported) << e.message.toStdString();
    EXPECT_EQ(e.severity, ProcessError::kWarning);
  }
}

// Each changed setting reaches the open line at once, and setting the transmitter's line
// again puts every one back. (A pseudo-terminal keeps 8 data bits and no parity whatever
// it is told, so those two are left out.)
TEST_F(SerialPortPty, ChangedSettingsReachTheOpenLineAtOnce) {
  open();
  using Line = PseudoTerminal::LineSettings;
  struct Row {
    const char* name;
    std::function<void(TSerialPortNG&)> set;
    std::function<bool(const Line&)> seen;
  };
  const Row rows[] = {
      {"19200 baud", [](TSerialPortNG& p) { p.setBaudRate(19200); },
       [](const Line& l) { return l.baudIn == 19200 && l.baudOut == 19200; }},
      {"two stop bits", [](TSerialPortNG& p) { p.setStopBits(StopBits::Two); },
       [](const Line& l) { return l.twoStopBits; }},
      {"RTS/CTS", [](TSerialPortNG& p) { p.setFlowControl(FlowControl::RtsCts); },
       [](const Line& l) { return l.hardwareFlow && !l.softwareFlow; }},
      {"XON/XOFF", [](TSerialPortNG& p) { p.setFlowControl(FlowControl::XonXoff); },
       [](const Line& l) { return l.softwareFlow && !l.hardwareFlow; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.set(*port_);
    EXPECT_TRUE(row.seen(pty_->lineSettings()));
    EXPECT_EQ(count(Code::SettingsRejected), 0);
  }

  const LineSettings& t = kTransmitterLine;
  port_->setBaudRate(t.baudRate);
  port_->setDataBits(t.dataBits);
  port_->setParityType(t.parity);
  port_->setStopBits(t.stopBits);
  port_->setFlowControl(t.flowControl);
  const Line back = pty_->lineSettings();
  EXPECT_EQ(back.baudOut, 9600);
  EXPECT_EQ(back.dataBits, 8);
  EXPECT_FALSE(back.parity || back.twoStopBits || back.hardwareFlow || back.softwareFlow);

  // A value without meaning is refused, and the line keeps what it had.
  port_->setDataBits(9);
  port_->setParityType(static_cast<Parity>(9));
  EXPECT_EQ(count(Code::SettingsRejected), 2);
  EXPECT_EQ(port_->DataBits(), 8);
  EXPECT_EQ(port_->ParityType(), Parity::None);
  EXPECT_EQ(pty_->lineSettings().dataBits, 8);
}

TEST_F(SerialPortPty, AllByteValuesPassUnchangedBothWays) {
  open();
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));

  port_->SendString(qbytes(all));
  std::string out;
  waitUntil([&] {
    out += pty_->read(1ms, 1ms);
    return out.size() >= all.size();
  }, 3s);
  EXPECT_EQ(out, all);

  ASSERT_TRUE(pty_->write(all));
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  EXPECT_EQ(received_.at(0).bytes, qbytes(all));  // NUL bytes and all
  EXPECT_EQ(port_->ClusterCount(), 0);
  EXPECT_EQ(port_->ReadNextClusterAsString(), QByteArray());
}

TEST_F(SerialPortPty, TwelveByteReplyIsOneClusterSoonAfterTheRuleAllowsIt) {
  open();
  writeLater(0, "12\r\n8\r\n30\r\n5\r\n");
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  runFor(100ms);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].bytes, QByteArray("12\r\n8\r\n30\r\n5\r\n"));
  const auto delay = received_[0].at - writtenAt_.at(0);
  EXPECT_GT(delay, 263ms);  // 12 * 1.1 + 250 ms
  EXPECT_LT(delay, 450ms);  // generous: the machine is shared
}

TEST_F(SerialPortPty, BurstsLessThan250msApartMergeAnd400msApartDoNot) {
  open();
  writeLater(0, "12\r\n");
  writeLater(150, "13\r\n");
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  runFor(100ms);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].bytes, QByteArray("12\r\n13\r\n"));

  received_.clear();
  writeLater(0, "14\r\n");
  writeLater(400, "15\r\n");
  ASSERT_TRUE(waitUntil([&] { return received_.size() >= 2; }, 3s));
  EXPECT_EQ(received_[0].bytes, QByteArray("14\r\n"));
  EXPECT_EQ(received_[1].bytes, QByteArray("15\r\n"));
}

TEST_F(SerialPortPty, EachClusterKeepsTheMomentItsFirstByteArrived) {
  open();
  EXPECT_FALSE(port_->LastClusterFirstByteTime()) << "nothing taken yet";
  writeLater(0, "14\r\n");
  writeLater(150, "15\r\n");  // merges into the first cluster
  writeLater(700, "16\r\n");  // a cluster of its own
  ASSERT_TRUE(waitUntil([&] { return received_.size() >= 2; }, 3s));
  ASSERT_EQ(received_[0].bytes, QByteArray("14\r\n15\r\n"));
  ASSERT_EQ(writtenAt_.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Clock::time_point written = writtenAt_[i == 0 ? 0 : 2];
    ASSERT_TRUE(received_[i].firstByte);
    const Clock::time_point first = *received_[i].firstByte;
    EXPECT_GE(first, written);
    EXPECT_LT(first - written, 100ms) << "generous: the machine is shared";
    // Handed over only after the rule's wait, which runs from this moment.
    EXPECT_GT(received_[i].at - first, 250ms);
  }
  EXPECT_LT(*received_[0].firstByte, writtenAt_[1]) << "the merged cluster keeps its first byte";

  EXPECT_TRUE(port_->ReadNextClusterAsString().isEmpty());
  EXPECT_FALSE(port_->LastClusterFirstByteTime()) << "a take that found nothing has no moment";
}

TEST_F(SerialPortPty, LongBurstArrivesCompleteAndIsCutAtTheSizeLimit) {
  open();
  constexpr int kBurstBytes = 10000;
  std::string burst;
  for (int i = 0; i < kBurstBytes; ++i) burst.push_back(static_cast<char>((i * 7 + i / 256) & 0xFF));
  std::thread writer([&] { pty_->write(burst); });
  int total = 0;
  waitUntil([&] {
    total = 0;
    for (const Received& r : received_) total += static_cast<int>(r.bytes.size());
    return total >= kBurstBytes;
  }, 10s);
  writer.join();

  QByteArray joined;
  for (const Received& r : received_) joined += r.bytes;
  EXPECT_EQ(joined, qbytes(burst));  // nothing lost, nothing reordered
  ASSERT_GE(received_.size(), 2u);
  for (std::size_t i = 0; i + 1 < received_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(received_[i].bytes.size(), 3072);  // cut only at the size limit ...
    EXPECT_LE(received_[i].bytes.size(), 4096);  // ... from a 4096-byte receive queue
  }
  EXPECT_LT(received_.back().bytes.size(), 3072);  // the rest closed by time
}

TEST_F(SerialPortPty, BytesWaitingAtOpenComeOutAtOnce) {
  ASSERT_TRUE(pty_->write("early"));
  const auto openedAt = Clock::now();
  open();
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  EXPECT_EQ(received_[0].bytes, QByteArray("early"));
  EXPECT_LT(received_[0].at - openedAt, 150ms);
  // Nothing tells when bytes that waited before the open came; they count from the open.
  ASSERT_TRUE(received_[0].firstByte);
  EXPECT_GE(*received_[0].firstByte, openedAt);
  EXPECT_LE(*received_[0].firstByte, received_[0].at);
}

TEST_F(SerialPortPty, ClosingDiscardsWhatWaitsAndSetsAreIdempotent) {
  open();
  port_->setActive(true);  // already open: nothing happens
  EXPECT_TRUE(port_->Active());
  ASSERT_TRUE(pty_->write("stale"));
  runFor(30ms);  // in the queue, cluster not yet closed
  port_->setActive(false);
  EXPECT_FALSE(port_->Active());
  port_->setActive(false);
  open();
  runFor(400ms);
  EXPECT_TRUE(received_.empty());
}

TEST_F(SerialPortPty, SendsEmptyClosedAndBusy) {
  port_->SendString("A");  // closed: lost, only reported
  EXPECT_EQ(count(Code::NotOpen), 1);
  open();
  EXPECT_EQ(pty_->read(100ms), "");

  errors_.clear();
  port_->SendString(QByteArray());
  runFor(50ms);
  EXPECT_EQ(pty_->read(50ms), "");
  EXPECT_TRUE(errors_.empty());

  port_->SendString("B");
  port_->SendString("C");  // the first is still on its way: dropped
  EXPECT_EQ(count(Code::WriteBusy), 1);
  runFor(50ms);
  EXPECT_EQ(pty_->read(200ms), "B");
  port_->SendString("D");
  runFor(50ms);
  EXPECT_EQ(pty_->read(200ms), "D");
}

TEST_F(SerialPortPty, SendThatCannotFinishTimesOutAndClearsTheWay) {
  // The time-out follows the baud rate: at 4 Mbaud 256 KiB may take 1 s (3 µs a byte
  // and 250 ms), at 9600 baud it would be almost five minutes.
  port_->setBaudRate(4000000);
  open();
  ASSERT_EQ(count(Code::SettingsRejected), 0);
  // Nobody reads the far end: a large send fills the line and cannot finish.
  port_->SendString(QByteArray(256 * 1024, 'x'));
  ASSERT_TRUE(waitUntil([&] { return count(Code::WriteTimedOut) == 1; }, 10s));
  EXPECT_TRUE(port_->Active());

  while (!pty_->read(100ms, 20ms).empty()) {
  }
  port_->SendString("A");
  EXPECT_EQ(count(Code::WriteBusy), 0);
  runFor(50ms);
  EXPECT_EQ(pty_->read(500ms), "A");
}

TEST_F(SerialPortPty, SecondOpenUnderAnotherNameIsRefused) {
  open();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("fuchs"));
  ASSERT_TRUE(QFile::link(QString::fromStdString(pty_->slavePath()), link));

  TSerialPortNG second;
  watch(second);
  second.setCommPort(link);
  second.setActive(true);
  EXPECT_FALSE(second.Active());
  EXPECT_EQ(count(Code::InUse), 1);

  // The first holder is undisturbed, and the device is free once it lets go.
  writeLater(0, "ok");
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  EXPECT_EQ(received_[0].bytes, QByteArray("ok"));
  port_->setActive(false);
  second.setActive(true);
  EXPECT_TRUE(second.Active());
}

TEST_F(SerialPortPty, WhatIsNotASerialDeviceIsNeitherOpenedNorTouched) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("COM1"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
  }
  const QDateTime modified = QFileInfo(file).lastModified();

  struct Row {
    QString name;
    Code code;
  };
  const Row rows[] = {
      {file, Code::NotASerialDevice},
      {dir.path(), Code::NotASerialDevice},
      {QStringLiteral("/dev/null"), Code::NotASerialDevice},
      {dir.filePath(QStringLiteral("absent")), Code::NotFound},
      {QString(), Code::NotFound},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name.toStdString());
    errors_.clear();
    port_->setCommPort(row.name);
    port_->setActive(true);
    port_->SendString("A");
    EXPECT_FALSE(port_->Active());
    ASSERT_FALSE(errors_.empty());
    EXPECT_EQ(errors_.front().code, row.code);
    EXPECT_EQ(errors_.front().place, ProcessError::Place::Open);
  }
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep me"));
  EXPECT_EQ(QFileInfo(file).lastModified(), modified);
}

TEST_F(SerialPortPty, NewNameWhileOpenMovesThePort) {
  open();
  auto other = makePty(PseudoTerminal::SlaveSide::KeepOpen);
  ASSERT_TRUE(other);
  port_->setCommPort(QString::fromStdString(other->slavePath()));
  EXPECT_TRUE(port_->Active());
  ASSERT_TRUE(other->write("moved"));
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  EXPECT_EQ(received_[0].bytes, QByteArray("moved"));

  TSerialPortNG first;  // the old device has been released
  first.setCommPort(QString::fromStdString(pty_->slavePath()));
  first.setActive(true);
  EXPECT_TRUE(first.Active());
}

TEST_F(SerialPortPty, HangUpClosesThePortWithoutAFloodAndItCanOpenAgain) {
  auto line = makePty(PseudoTerminal::SlaveSide::Close);
  ASSERT_TRUE(line);
  port_->setCommPort(QString::fromStdString(line->slavePath()));
  open();
  errors_.clear();

  line->closeMaster();
  ASSERT_TRUE(waitUntil([&] { return !port_->Active(); }, 3s));
  const auto cpuBefore = cpuTime();
  runFor(500ms);
  const auto cpuUsed = cpuTime() - cpuBefore;
  EXPECT_EQ(count(Code::HungUp), 1);
  EXPECT_LE(errors_.size(), 3u);
  EXPECT_LT(cpuUsed, 250ms);  // idle, not spinning on read errors

  port_->SendString("A");  // lost, as on any closed port
  port_->setCommPort(QString::fromStdString(pty_->slavePath()));
  open();
  writeLater(0, "again");
  ASSERT_TRUE(waitUntil([&] { return !received_.empty(); }, 3s));
  EXPECT_EQ(received_[0].bytes, QByteArray("again"));
}

// The far end answers, then goes away before the reply's cluster would close by time.
TEST_F(SerialPortPty, HangUpDeliversTheReplyThatArrivedThenCloses) {
  auto line = makePty(PseudoTerminal::SlaveSide::Close);
  ASSERT_TRUE(line);
  port_->setCommPort(QString::fromStdString(line->slavePath()));
  open();
  errors_.clear();

  ASSERT_TRUE(line->write("12\r\n8\r\n30\r\n5\r\n"));
  QTimer::singleShot(100, Qt::PreciseTimer, [&] { line->closeMaster(); });
  ASSERT_TRUE(waitUntil([&] { return !port_->Active(); }, 3s));
  runFor(400ms);  // well past the moment the cluster would have closed by time
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0].bytes, QByteArray("12\r\n8\r\n30\r\n5\r\n"));
  EXPECT_EQ(port_->ClusterCount(), 0);
  EXPECT_EQ(count(Code::HungUp), 1);
}

// The OS text of an earlier failed call (here: no modem lines on a pseudo-terminal) is
// still in the port's error string when the line hangs up; it must not be given as
// the reason.
TEST_F(SerialPortPty, HangUpIsReportedInItsOwnWords) {
  auto line = makePty(PseudoTerminal::SlaveSide::Close);
  ASSERT_TRUE(line);
  port_->setCommPort(QString::fromStdString(line->slavePath()));
  open();
  QStringList earlier;
  for (const ProcessError& e : errors_) earlier << e.message;

  line->closeMaster();
  ASSERT_TRUE(waitUntil([&] { return count(Code::HungUp) == 1; }, 3s));
  const ProcessError* hangUp = nullptr;
  for (const ProcessError& e : errors_) {
    if (e.code == Code::HungUp) hangUp = &e;
  }
  ASSERT_NE(hangUp, nullptr);
  EXPECT_EQ(hangUp->place, ProcessError::Place::Close);
  EXPECT_EQ(hangUp->message.toStdString(), "the line hung up: the device went away");
}

TEST(SerialPortName, IsCutAt255Characters) {
  const QString base = QStringLiteral("/dev/tamrelo-") + QString(300, QLatin1Char('x'));
  for (const int length : {254, 255, 256, 300}) {
    SCOPED_TRACE(length);
    TSerialPortNG port;
    port.setCommPort(base.left(length));
    EXPECT_EQ(port.CommPort(), base.left(std::min(length, 255)));
  }
}

TEST_F(SerialPortPty, HandlerWithANestedEventLoopIsNeverEnteredTwice) {
  int depth = 0;
  int maxDepth = 0;
  std::vector<QByteArray> got;
  port_->OnRxClusterEvent = [&](TSerialPortNG* sender) {
    maxDepth = std::max(maxDepth, ++depth);
    got.push_back(sender->ReadNextClusterAsString());
    if (got.size() == 1) {
      // Like a message box: two more replies close while this handler waits.
      writeLater(0, "second");
      writeLater(400, "third");
      QEventLoop nested;
      QTimer::singleShot(1000, &nested, &QEventLoop::quit);
      nested.exec();
      EXPECT_EQ(got.size(), 1u);
      EXPECT_EQ(sender->ClusterCount(), 2);
    }
    --depth;
  };
  open();
  writeLater(0, "first");
  ASSERT_TRUE(waitUntil([&] { return got.size() >= 3; }, 5s));
  runFor(100ms);
  EXPECT_EQ(maxDepth, 1);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], QByteArray("first"));
  EXPECT_EQ(got[1], QByteArray("second"));
  EXPECT_EQ(got[2], QByteArray("third"));
}

TEST_F(SerialPortPty, HandlerMayDestroyTheComponentWithAClusterStillOwed) {
  int calls = 0;
  TSerialPortNG* raw = port_.release();
  raw->OnRxClusterEvent = [&](TSerialPortNG* sender) {
    ++calls;
    writeLater(0, "two");
    QEventLoop nested;  // "two" closes meanwhile and its event is owed
    QTimer::singleShot(400, &nested, &QEventLoop::quit);
    nested.exec();
    EXPECT_EQ(sender->ClusterCount(), 2);  // "one" untaken, "two" queued
    delete sender;
  };
  raw->setActive(true);
  ASSERT_TRUE(raw->Active());
  writeLater(0, "one");
  waitUntil([&] { return calls > 0; }, 3s);
  runFor(600ms);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(pty_->write("after"));  // nobody listens any more; nothing breaks
  runFor(50ms);
}

}  // namespace
}  // namespace tamrelo::link
