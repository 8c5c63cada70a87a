#include "program_fixture.h"

#include "ui/widgets/spin_edit.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kSecondsPerDay = 24 * 60 * 60;
// How far apart the clock test window's two rows may read: each truncates to whole
// seconds, and the PC row shows the moment the reply was handled, some 260 ms after the
// transmitter read its clock (more on a loaded machine).
constexpr int kClockToleranceS = 2;
constexpr auto kReplyTimeout = 3s;
// "Zeit holen" is pressed this far into the PC's second. A set that a loaded machine
// sent late leaves the transmitter that much behind; within the margin it still reads
// the PC's second. A transmitter a whole second behind never does, and one that started
// its second somewhere in the PC's (a frame sent at once) mostly does not.
constexpr int kAskFromMsIntoSecond = 200;
constexpr int kAskUntilMsIntoSecond = 300;

// Seconds between two clock readings of the same day, across midnight the short way.
int secondsApart(const QTime& a, const QTime& b) {
  const int diff = std::abs(a.secsTo(b));
  return std::min(diff, kSecondsPerDay - diff);
}

// Seconds from `from` forward to `to` on a clock face that wraps at midnight.
int secondsForward(const QTime& from, const QTime& to) {
  return (from.secsTo(to) + kSecondsPerDay) % kSecondsPerDay;
}

QTime timeOf(QLineEdit* hour, QLineEdit* minute, QLineEdit* second) {
  return QTime(hour->text().toInt(), minute->text().toInt(), second->text().toInt());
}

// The whole program, on its real clock, talking to a simulated transmitter.
class SimulatorTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(sim.start()) << sim.error().toStdString();
    choosePort(sim.portPath());
    ASSERT_TRUE(portOpen());
    // The PC clock fields have been written at least once.
    ASSERT_TRUE(waitUntil([&] { return form1()->Edit5->text() != "00"; }));
  }

  // Gives a frame time to leave before the next one: a send while one is still going
  // out is dropped, as on a real line.
  void letItGoOut() { waitUntil([] { return false; }, 50ms); }

  // The PC clock the program sees runs this far ahead of the host's.
  session::Session::WallClock clock() override {
    return [this] { return QDateTime::currentDateTime().addSecs(pcAhead.count()); };
  }

  // Waits until no clock set waits any more, and gives the simulator time to take it.
  bool setGoneOut() {
    const bool out =
        waitUntil([this] { return !program->Session()->clockSetWaiting(); }, kReplyTimeout);
    letItGoOut();
    return out;
  }

  bool replyRouted() {
    return waitUntil([this] { return program->Session()->RequestMode() == protocol::kNoReply; }, kReplyTimeout);
  }

  void askForConfiguration() {
    form1()->Button4->click();
    ASSERT_TRUE(replyRouted());
  }

  SimProcess sim;
  std::chrono::seconds pcAhead{0};
};

TEST_F(SimulatorTest, StellenThenZeitHolenShowsThePcSecond) {
  // The simulator starts on the host's time; set it half a day off first, from a PC clock
  // that runs half a day ahead, so that only a working "Stellen" brings it back.
  pcAhead = 12h;
  form1()->Button1->click();
  ASSERT_TRUE(setGoneOut());
  form1()->Button3->click();
  ASSERT_TRUE(replyRouted());
  const QTime farOff = timeOf(form1()->Edit9, form1()->Edit10, form1()->Edit11);
  ASSERT_LE(secondsApart(farOff, QTime::currentTime().addSecs(12 * 60 * 60)), kClockToleranceS);

  pcAhead = 0h;
  form1()->Button1->click();  // "Stellen"
  ASSERT_TRUE(setGoneOut());
  ASSERT_TRUE(waitUntil(
      [] {
        const int ms = QTime::currentTime().msec();
        return ms >= kAskFromMsIntoSecond && ms < kAskUntilMsIntoSecond;
      },
      5s));
  const QDateTime asked = QDateTime::currentDateTime();
  form1()->Button3->click();  // "Zeit holen"
  ASSERT_TRUE(replyRouted());
  const QDateTime shownAt = QDateTime::currentDateTime();
  const QTime transmitter = timeOf(form1()->Edit9, form1()->Edit10, form1()->Edit11);
  ASSERT_TRUE(transmitter.isValid()) << form1()->Edit9->text().toStdString();
  // The transmitter read its clock after the question left and before the answer was
  // shown: it must read a second the PC clock showed in between.
  const QTime first = asked.time().addMSecs(-asked.time().msec());
  EXPECT_LE(secondsForward(first, transmitter), secondsForward(first, shownAt.time()))
      << "transmitter " << transmitter.toString("HH:mm:ss").toStdString() << ", PC from "
      << asked.time().toString("HH:mm:ss.zzz").toStdString() << " to "
      << shownAt.time().toString("HH:mm:ss.zzz").toStdString();
  const int day = form1()->Edit8->text().toInt();
  EXPECT_TRUE(day == asked.date().day() || day == shownAt.date().day()) << day;
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(SimulatorTest, UebertragenThenKonfHolenReadsTheValuesBack) {
  enterConfiguration("17 6 45 30 3 4 120 255");
  form1()->Button2->click();  // "Übertragen"
  letItGoOut();

  // Forget them here, then read them back from the transmitter.
  forgetConfiguration(QStringLiteral("1"));
  askForConfiguration();

  EXPECT_EQ(form1()->SpinEdit4->text(), "17");
  EXPECT_EQ(form1()->SpinEdit3->text(), "6");
  EXPECT_EQ(form1()->SpinEdit2->text(), "45");
  EXPECT_EQ(form1()->SpinEdit1->text(), "30");
  EXPECT_EQ(form1()->ComboBox1->currentText(), "3");
  EXPECT_EQ(form1()->ComboBox3->currentText(), "4");
  EXPECT_EQ(form1()->ComboBox2->currentText(), "120");
  EXPECT_EQ(form1()->ComboBox4->currentText(), "255");
}

TEST_F(SimulatorTest, ClockTestPollingShowsTheTransmitterClock) {
  form1()->RTCTest1->trigger();
  form3()->Button1->click();  // "Stellen"
  letItGoOut();
  form3()->Button2->click();  // "Start"
  ASSERT_TRUE(waitUntil([&] { return form3()->Edit8->text() != "00"; }, kReplyTimeout));
  // Let a few more replies through, then compare the two rows of the last one.
  waitUntil([] { return false; }, 600ms);
  form3()->Button3->click();  // "Stop"
  waitUntil([this] { return program->Session()->RequestMode() == protocol::kNoReply; }, kReplyTimeout);
  const QTime pc = timeOf(form3()->Edit2, form3()->Edit3, form3()->Edit4);
  const QTime transmitter = timeOf(form3()->Edit6, form3()->Edit7, form3()->Edit8);
  ASSERT_TRUE(pc.isValid() && transmitter.isValid());
  EXPECT_LE(secondsApart(pc, transmitter), kClockToleranceS);
}

TEST_F(SimulatorTest, ThePortDialogMovesTheLinkBetweenTransmitters) {
  SimProcess other;
  ASSERT_TRUE(other.start()) << other.error().toStdString();
  form1()->ComboBox4->setEditText("200");
  form1()->Button2->click();  // the first transmitter now does 200 runs
  letItGoOut();

  choosePort(other.portPath());
  askForConfiguration();
  EXPECT_EQ(form1()->ComboBox4->currentText(), "100") << "the other transmitter still has its own";

  choosePort(sim.portPath());
  askForConfiguration();
  EXPECT_EQ(form1()->ComboBox4->currentText(), "200");
}

TEST(SimulatorRestartTest, ATransmitterStartedAgainUnderTheSamePathReconnectsOnOk) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("fuchs"));
  // It starts on a line of its own, not on the machine's COM1.
  const LineEnd startLine;
  app::StartOptions options;
  options.portName = QString::fromStdString(startLine.slavePath());
  app::Program program({}, options);
  ui::TForm1* form1 = program.Form1();

  auto first = std::make_unique<SimProcess>();
  ASSERT_TRUE(first->start({QStringLiteral("--link"), link}));
  form1->Schnittstelle1->trigger();
  program.Form2()->ComboBox1->setEditText(link);
  program.Form2()->Button1->click();
  ASSERT_TRUE(program.Session()->SerialPortNG1->Active());

  first->kill();  // a crash: the line hangs up, the stale link stays behind
  EXPECT_TRUE(waitUntil([&] { return !program.Session()->SerialPortNG1->Active(); }))
      << "the port should close itself on hang-up";

  SimProcess second;
  ASSERT_TRUE(second.start({QStringLiteral("--link"), link})) << second.error().toStdString();
  form1->Schnittstelle1->trigger();
  EXPECT_EQ(program.Form2()->ComboBox1->currentText(), link);
  program.Form2()->Button1->click();  // "Ok" with the same name
  ASSERT_TRUE(program.Session()->SerialPortNG1->Active());

  form1->Button3->click();
  EXPECT_TRUE(waitUntil([&] { return program.Session()->RequestMode() == protocol::kNoReply; }, kReplyTimeout));
  EXPECT_NE(form1->Edit11->text(), "00");
}

}  // namespace
}  // namespace tamrelo::e2e
