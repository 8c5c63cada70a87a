#include "program_fixture.h"

#include "sim_process.h"
#include "spin_edit.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kSecondsPerDay = 24 * 60 * 60;
// How far apart the two clocks may read. The clock-set frame carries whole seconds from
// fields up to 100 ms old, and the transmitter starts a fresh second when it is set: it
// can run up to one second behind the PC, plus one more where a reading truncates across
// a second boundary (the reply is also shown some 260 ms after the transmitter read its
// clock). Anything wider means the clock was not set or is read wrongly.
constexpr int kClockToleranceS = 2;
constexpr auto kReplyTimeout = 3s;

// Seconds between two clock readings of the same day, across midnight the short way.
int secondsApart(const QTime& a, const QTime& b) {
  const int diff = std::abs(a.secsTo(b));
  return std::min(diff, kSecondsPerDay - diff);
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

  bool replyRouted() {
    return waitUntil([] { return protocol::RequestMode == protocol::kNoReply; }, kReplyTimeout);
  }

  void askForConfiguration() {
    form1()->Button4->click();
    ASSERT_TRUE(replyRouted());
  }

  SimProcess sim;
};

TEST_F(SimulatorTest, StellenThenZeitHolenShowsThePcClock) {
  // The simulator starts on the host's time; set it half a day off first, so that only
  // a working "Stellen" brings it back.
  const int farHour = (QTime::currentTime().hour() + 12) % 24;
  form1()->Timer1->stop();
  for (QLineEdit* field : {form1()->Edit2, form1()->Edit3, form1()->Edit4, form1()->Edit5}) {
    field->setText(QString::number(field == form1()->Edit3 ? farHour : 1));
  }
  form1()->Button1->click();
  letItGoOut();
  form1()->Button3->click();
  ASSERT_TRUE(replyRouted());
  ASSERT_EQ(form1()->Edit9->text(), QString::number(farHour));

  form1()->Timer1Timer();
  form1()->Timer1->start();
  form1()->Button1->click();  // "Stellen"
  letItGoOut();
  form1()->Button3->click();  // "Zeit holen"
  ASSERT_TRUE(replyRouted());
  const QDateTime pc = QDateTime::currentDateTime();
  const QTime transmitter = timeOf(form1()->Edit9, form1()->Edit10, form1()->Edit11);
  ASSERT_TRUE(transmitter.isValid()) << form1()->Edit9->text().toStdString();
  EXPECT_LE(secondsApart(transmitter, pc.time()), kClockToleranceS);
  if (pc.time() > QTime(0, 0, 2)) {
    EXPECT_EQ(form1()->Edit8->text().toInt(), pc.date().day());
  }
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(SimulatorTest, UebertragenThenKonfHolenReadsTheValuesBack) {
  form1()->SpinEdit4->setValue(17);
  form1()->SpinEdit3->setValue(6);
  form1()->SpinEdit2->setValue(45);
  form1()->SpinEdit1->setValue(30);
  form1()->ComboBox1->setEditText("3");
  form1()->ComboBox3->setEditText("4");
  form1()->ComboBox2->setEditText("120");
  form1()->ComboBox4->setEditText("255");
  form1()->Button2->click();  // "Übertragen"
  letItGoOut();

  // Forget them here, then read them back from the transmitter.
  for (ui::TSpinEdit* spin : {form1()->SpinEdit1, form1()->SpinEdit2, form1()->SpinEdit3, form1()->SpinEdit4}) {
    spin->setValue(1);
  }
  for (QComboBox* box : {form1()->ComboBox1, form1()->ComboBox2, form1()->ComboBox3, form1()->ComboBox4}) {
    box->setEditText("1");
  }
  askForConfiguration();

  EXPECT_EQ(form1()->SpinEdit4->value(), 17);
  EXPECT_EQ(form1()->SpinEdit3->value(), 6);
  EXPECT_EQ(form1()->SpinEdit2->value(), 45);
  EXPECT_EQ(form1()->SpinEdit1->value(), 30);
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
  waitUntil([] { return protocol::RequestMode == protocol::kNoReply; }, kReplyTimeout);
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
  protocol::RequestMode = protocol::kNoReply;
  app::Program program;
  ui::TForm1* form1 = program.Form1();

  auto first = std::make_unique<SimProcess>();
  ASSERT_TRUE(first->start({QStringLiteral("--link"), link}));
  form1->Schnittstelle1->trigger();
  program.Form2()->ComboBox1->setEditText(link);
  program.Form2()->Button1->click();
  ASSERT_TRUE(form1->SerialPortNG1->Active());

  first->kill();  // a crash: the line hangs up, the stale link stays behind
  EXPECT_TRUE(waitUntil([&] { return !form1->SerialPortNG1->Active(); }))
      << "the port should close itself on hang-up";

  SimProcess second;
  ASSERT_TRUE(second.start({QStringLiteral("--link"), link})) << second.error().toStdString();
  form1->Schnittstelle1->trigger();
  EXPECT_EQ(program.Form2()->ComboBox1->currentText(), link);
  program.Form2()->Button1->click();  // "Ok" with the same name
  ASSERT_TRUE(form1->SerialPortNG1->Active());

  form1->Button3->click();
  EXPECT_TRUE(waitUntil([] { return protocol::RequestMode == protocol::kNoReply; }, kReplyTimeout));
  EXPECT_NE(form1->Edit11->text(), "00");
}

}  // namespace
}  // namespace tamrelo::e2e
