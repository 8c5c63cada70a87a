#include "program_fixture.h"

#include "link/pseudo_terminal.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

std::string clockReply(int day, int hour, int minute, int second) {
  return std::to_string(day) + "\r\n" + std::to_string(hour) + "\r\n" + std::to_string(minute) +
         "\r\n" + std::to_string(second) + "\r\n";
}

QStringList texts(std::initializer_list<QLineEdit*> edits) {
  QStringList out;
  for (QLineEdit* e : edits) out << e->text();
  return out;
}

// A transmitter that answers every clock query at once with four lines whose last one
// counts the queries, so that each reply differs from the one before.
class CountingTransmitter {
 public:
  CountingTransmitter()
      : pty_(link::PseudoTerminal::create(link::PseudoTerminal::SlaveSide::Close, &error_)) {
    if (!pty_) return;
    notifier_ = std::make_unique<QSocketNotifier>(pty_->masterFd(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { serve(); });
  }
  bool ok() const { return pty_ != nullptr; }
  QString path() const { return QString::fromStdString(pty_->slavePath()); }
  int queries() const { return queries_; }

 private:
  void serve() {
    const std::string got = pty_->read(0ms, 0ms);
    for (char c : got) {
      if (c != 'A') continue;
      ++queries_;
      pty_->write(clockReply(1, 2, 3, queries_ % 60));
    }
  }

  std::string error_;
  std::unique_ptr<link::PseudoTerminal> pty_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int queries_ = 0;
};

// The PC clock runs a second further each time the program reads it.
class ClockTestWindowTest : public ProgramTest {
 protected:
  session::Session::WallClock clock() override {
    return [this] { return start_.addSecs(reads_++); };
  }

  void SetUp() override {
    ProgramTest::SetUp();
    form1()->RTCTest1->trigger();
    ASSERT_TRUE(form3()->isVisible());
  }

  QStringList pcRow() const { return texts({form3()->Edit1, form3()->Edit2, form3()->Edit3, form3()->Edit4}); }
  QStringList transmitterRow() const {
    return texts({form3()->Edit5, form3()->Edit6, form3()->Edit7, form3()->Edit8});
  }

  // Both rows as they change while `period` passes.
  QSet<QString> rowsSeen(std::chrono::milliseconds period) {
    QSet<QString> seen;
    waitUntil(
        [&] {
          seen.insert(pcRow().join(':') + '|' + transmitterRow().join(':'));
          return false;
        },
        period);
    return seen;
  }

  const QDateTime start_{QDate(2024, 5, 3), QTime(9, 5, 7)};
  int reads_ = 0;
};

TEST_F(ClockTestWindowTest, OpensStoppedWithZeroFields) {
  EXPECT_FALSE(form3()->Timer1->isActive());
  EXPECT_EQ(form3()->Timer1->interval(), 250);
  EXPECT_EQ(pcRow(), QStringList({"00", "00", "00", "00"}));
  EXPECT_EQ(transmitterRow(), QStringList({"00", "00", "00", "00"}));
}

TEST_F(ClockTestWindowTest, StartPollsUntilStop) {
  CountingTransmitter transmitter;
  ASSERT_TRUE(transmitter.ok());
  choosePort(transmitter.path());
  ASSERT_TRUE(portOpen());

  form3()->Button2->click();
  // Several replies a second; close ones merge into one cluster, so not every one shows.
  EXPECT_GE(rowsSeen(2500ms).size(), 4);
  EXPECT_GE(transmitter.queries(), 6);
  EXPECT_EQ(form3()->Edit5->text(), "1");
  EXPECT_EQ(form3()->Edit6->text(), "2");

  form3()->Button3->click();
  waitUntil([] { return false; }, 100ms);  // a query already on its way
  const int asked = transmitter.queries();
  waitUntil([] { return false; }, 700ms);
  EXPECT_EQ(transmitter.queries(), asked) << "queries went on after Stop";
  form3()->Button3->click();  // Stop while stopped changes nothing
  EXPECT_FALSE(form3()->Timer1->isActive());
}

TEST_F(ClockTestWindowTest, StartTwiceKeepsOneTimerAndHidingKeepsPolling) {
  CountingTransmitter transmitter;
  ASSERT_TRUE(transmitter.ok());
  choosePort(transmitter.path());
  form3()->Button2->click();
  // No events are processed while sleeping, so the timer cannot fire meanwhile: the
  // second "Start" must leave it running toward the same tick, not restart it.
  std::this_thread::sleep_for(60ms);
  const int leftBefore = form3()->Timer1->remainingTime();
  form3()->Button2->click();
  EXPECT_LE(form3()->Timer1->remainingTime(), leftBefore) << "the second Start restarted the timer";
  const auto timers = form3()->findChildren<QTimer*>();
  EXPECT_EQ(std::count_if(timers.begin(), timers.end(), [](QTimer* t) { return t->isActive(); }), 1);
  EXPECT_EQ(form3()->Timer1->interval(), 250);
  form3()->close();
  EXPECT_FALSE(form3()->isVisible());

  waitUntil([] { return false; }, 100ms);
  const int before = transmitter.queries();
  waitUntil([] { return false; }, 2000ms);
  const int perTwoSeconds = transmitter.queries() - before;
  // One 250-ms timer asks 8 times in two seconds; two timers would ask 16 times.
  EXPECT_GE(perTwoSeconds, 4);
  EXPECT_LE(perTwoSeconds, 10);
  form3()->Button3->click();
}

class ClockTestWindowOnLineTest : public ClockTestWindowTest {
 protected:
  void SetUp() override {
    ClockTestWindowTest::SetUp();
    ASSERT_TRUE(line.ok());
    choosePort(line);
    ASSERT_TRUE(portOpen());
  }
  LineEnd line;
};

TEST_F(ClockTestWindowOnLineTest, EachTickAsksForTheClock) {
  form3()->Timer1Timer();
  EXPECT_EQ(program->Session()->RequestMode(), protocol::kClockTestReply);
  EXPECT_EQ(line.read(1), "A");
}

// A reply is routed the moment its four lines are in: a second one close behind it,
// which no query asked for, only lands in the reply buffer.
TEST_F(ClockTestWindowOnLineTest, AReplyCloseBehindTheFirstDoesNotOverwriteIt) {
  form3()->Timer1Timer();
  ASSERT_EQ(line.read(1), "A");
  line.write(clockReply(3, 9, 5, 7));
  waitUntil([] { return false; }, 50ms);
  line.write(clockReply(3, 9, 5, 8));
  ASSERT_TRUE(waitUntil([this] { return program->Session()->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(transmitterRow(), QStringList({"3", "9", "5", "7"}));
  // The PC row shows the moment the reply was handled, in plain decimal.
  EXPECT_EQ(pcRow().mid(0, 2), QStringList({"3", "9"}));
  // Whatever second it is by now (0 included), without leading zeros: the minute 5
  // would show a leading zero as "05".
  const QRegularExpression plainDecimal(QStringLiteral("^(0|[1-9][0-9]?)$"));
  for (const QString& field : pcRow()) {
    EXPECT_TRUE(plainDecimal.match(field).hasMatch()) << field.toStdString();
  }
}

// A tick would set RequestMode back to 3 and steal the reply: while "Konf. holen"
// waits for its reply, ticks neither send nor touch RequestMode.
TEST_F(ClockTestWindowOnLineTest, TicksWaitWhileAConfigurationQueryWaitsForItsReply) {
  const QStringList before = transmitterRow();
  form1()->Button4->click();  // "Konf. holen"
  ASSERT_EQ(line.read(1), "B");
  form3()->Timer1Timer();
  EXPECT_EQ(program->Session()->RequestMode(), protocol::kConfigReply);
  EXPECT_EQ(line.readFor(100ms), "") << "a tick sent while the reply was awaited";
  line.write("7\r\n16\r\n30\r\n45\r\n2\r\n3\r\n90\r\n200\r\n");
  ASSERT_TRUE(waitUntil([this] { return program->Session()->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(form1()->ComboBox4->currentText(), "200") << "the reply missed the main window";
  EXPECT_EQ(transmitterRow(), before);
  form3()->Timer1Timer();
  EXPECT_EQ(line.read(1), "A") << "the polling did not go on after the reply";
}

TEST_F(ClockTestWindowOnLineTest, BothStellenSendTheNextSecondOfThePcClock) {
  form1()->Timer1Timer();
  form1()->Timer1->stop();
  // The click reads the PC clock once; the frame carries the second after that reading.
  const auto frameAfter = [](const QDateTime& atClick) {
    const QDateTime next = atClick.addSecs(1);
    return std::string{'C', static_cast<char>(next.date().day()), static_cast<char>(next.time().hour()),
                       static_cast<char>(next.time().minute()), static_cast<char>(next.time().second())};
  };
  const QDateTime mainClick = start_.addSecs(reads_);
  form1()->Button1->click();
  EXPECT_EQ(line.readFrame(), frameAfter(mainClick));
  const QDateTime clockTestClick = start_.addSecs(reads_);
  form3()->Button1->click();
  EXPECT_EQ(line.readFrame(), frameAfter(clockTestClick));
}

TEST_F(ClockTestWindowOnLineTest, StellenInEitherWindowWhileASetWaitsSendsNoSecondFrame) {
  form1()->Timer1Timer();
  form1()->Timer1->stop();
  form1()->Button1->click();
  form3()->Button1->click();
  EXPECT_EQ(line.readFrame().size(), 5U);
  EXPECT_EQ(line.readFor(1500ms).find('C'), std::string::npos) << "a second set went out";
}

TEST_F(ClockTestWindowOnLineTest, StellenWithABadPcFieldShowsTheErrorAndSendsNothing) {
  form1()->Timer1->stop();
  form1()->Edit4->setText(QStringLiteral("5 "));
  form3()->Button1->click();
  EXPECT_EQ(line.readFor(1500ms), "") << "a set would have gone out within a second";
  EXPECT_EQ(shown, QStringList({QStringLiteral("'5 ' ist kein gültiger Integerwert.")}));
}

}  // namespace
}  // namespace tamrelo::e2e
