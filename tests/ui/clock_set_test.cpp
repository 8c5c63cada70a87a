// "Stellen" waits for the PC clock's next whole second, less the frame's time on the
// line, and sends that second. The PC clock runs from a moment the test sets, so the
// frame's values are known; the wait is real (under a second).
#include "main_window_fixture.h"
#include "protocol/frames.h"
#include "ui/windows/rtctst.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <chrono>

namespace tamrelo::ui::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kClockSetFrameBytes = 5;
// Longer than any wait for a set (under one second), with room for a loaded machine.
constexpr auto kLongerThanAnySet = 1500ms;

class ClockSetTest : public MainWindowOnLineTest {
 protected:
  void SetUp() override {
    MainWindowOnLineTest::SetUp();
    setPcClock(clock);
    runningClock = [this] {
      return clock.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - clockSetAt_)
                                .count());
    };
    form->Timer1->stop();  // the fields keep what the test puts there
    form->Timer1Timer();
  }
  // The PC clock reads `moment` now, and runs on from it.
  void setPcClock(const QDateTime& moment) {
    clock = moment;
    clockSetAt_ = std::chrono::steady_clock::now();
  }
  // The PC clock steps by `step` (a paused machine, a timer that fires early or late).
  void stepPcClock(std::chrono::milliseconds step) { setPcClock(runningClock().addMSecs(step.count())); }
  // The next clock-set frame on the line, as hex. A set planned again twice goes out
  // some three seconds after the click.
  std::string setRead() { return hex(line.readFrame()); }
  void expectSetFor(int second) {
    const std::string sent = setRead();  // first: the replans are known once it is out
    EXPECT_EQ(sent, setFrameFor(second));
  }
  // The clock-set frame for the 3rd, 09:05 and `second`, as hex. A set whose timer fired
  // more than 10 ms late was planned again for a later second: a loaded test machine may
  // do that, so the second counts those replans too.
  std::string setFrameFor(int second) const {
    const int sent = second + session->clockSetReplans();
    return "43 03 09 05 " + QByteArray(1, char(sent)).toHex().toStdString();
  }

 private:
  std::chrono::steady_clock::time_point clockSetAt_;
};

TEST_F(ClockSetTest, SendsTheNextSecondWhenItBegins) {
  setPcClock(clock.addMSecs(600));  // 09:05:07.600: the frame is due 0.4 s less 5.2 ms later
  form->Button1->click();
  // A timer never fires early: nothing can have gone out a third of a second later.
  EXPECT_EQ(hex(line.readFor(300ms)), "");
  expectSetFor(8);
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClockSetTest, TooLateInTheSecondAimsAtTheSecondAfter) {
  setPcClock(clock.addMSecs(997));  // less than the frame's 5.2 ms are left of 09:05:07
  form->Button1->click();
  expectSetFor(9);
}

TEST_F(ClockSetTest, TheFieldsAreCheckedButTheFrameCarriesThePcClock) {
  // A field typed over between two ticks is still integer text: the set goes ahead, with
  // the PC clock's own values.
  form->Edit3->setText(QStringLiteral("21"));
  form->Button1->click();
  expectSetFor(8);
}

TEST_F(ClockSetTest, TwoQuickClicksSendOneFrame) {
  form->Button1->click();
  form->Button1->click();
  expectSetFor(8);
  // The set's read-back asks for the clock ("A") half a second into the new second.
  EXPECT_EQ(line.readFor(kLongerThanAnySet).find('C'), std::string::npos)
      << "the second click sent a frame of its own";

  // Once the set has gone out, the next click plans a new one.
  setPcClock(QDateTime(QDate(2024, 5, 3), QTime(9, 5, 9, 500)));
  form->Button1->click();
  expectSetFor(10);
}

TEST_F(ClockSetTest, ABadFieldShowsTheErrorAndSendsNothing) {
  const struct {
    QLineEdit* field;
    const char* text;
    const char* shown;
  } cases[] = {
      {form->Edit4, "5x", "'5x' ist kein gültiger Integerwert."},
      {form->Edit2, "256", "'256' liegt nicht im Bereich 0 bis 255."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    shown.clear();
    form->Timer1Timer();
    c.field->setText(QString::fromUtf8(c.text));
    form->Button1->click();
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown)});
    EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "");
  }
}

TEST_F(ClockSetTest, ClosingThePortDropsAWaitingSet) {
  form->Button1->click();
  // Closed and opened again within the wait, as a quick "Ok" in the port dialog does:
  // the set was meant for the port as it was.
  session->SerialPortNG1->setActive(false);
  session->SerialPortNG1->setActive(true);
  ASSERT_TRUE(session->SerialPortNG1->Active());
  EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "");

  // Nothing waits any more: the next click plans a set.
  setPcClock(QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7, 600)));
  form->Button1->click();
  expectSetFor(8);
}

TEST_F(ClockSetTest, PollingGoesOnWhileASetWaitsAndTheSetKeepsItsSecond) {
  TForm3 form3(session.get());
  setPcClock(clock.addMSecs(600));  // the set is due after about 0.4 s, a tick after 0.25 s
  form->Button1->click();
  form3.Button2Click();
  EXPECT_EQ(hex(line.read(1)), "41");
  // The polls nobody answers go on every 1.5 s; the set comes between them.
  std::string set;
  while (set.size() < kClockSetFrameBytes) {
    const std::string byte = line.read(1);
    if (byte.empty()) break;
    if (set.empty() && byte == "A") continue;
    set += byte;
  }
  const std::string sent = hex(set);
  EXPECT_EQ(sent, setFrameFor(8));
  form3.Button3Click();
}

// The PC clock is read again when the set's timer fires.
TEST_F(ClockSetTest, ATimerThatFiresEarlyWaitsForTheRest) {
  setPcClock(clock.addMSecs(600));
  const auto clicked = std::chrono::steady_clock::now();
  form->Button1->click();
  stepPcClock(-50ms);  // when the timer fires, the PC clock is 50 ms short of the moment
  expectSetFor(8);
  // The frame was due 394.8 ms after the click on the clock as it was; 50 ms more now.
  EXPECT_GE(std::chrono::steady_clock::now() - clicked, 440ms);
}

TEST_F(ClockSetTest, ATimerThatFiresTooLatePlansForTheNextSecond) {
  setPcClock(clock.addMSecs(600));
  form->Button1->click();
  stepPcClock(30ms);  // when the timer fires, the PC clock is 30 ms past the moment
  expectSetFor(8);
  EXPECT_GE(session->clockSetReplans(), 1);
}

// A configuration frame (9.4 ms on the line) sent just before a waiting set falls due
// goes before it when it is off the line in time, and after it otherwise; both go out
// whole and the set carries its second.
class ClockSetBesideTransferTest : public ClockSetTest,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(ClockSetBesideTransferTest, BothFramesGoOutAndTheSetKeepsItsSecond) {
  setPcClock(clock.addMSecs(600));  // due 394.8 ms after the click
  form->Button1->click();
  const int beforeDueMs = GetParam();
  QTimer::singleShot(394 - beforeDueMs, Qt::PreciseTimer, form.get(), [this] { form->Button2->click(); });
  const std::string first = line.readFrame();
  const std::string sent = first + line.readFrame();
  const std::string set = setFrameFor(8);
  const std::string transfer = "44 01 0f 00 00 01 05 3c 64";
  EXPECT_TRUE(hex(sent) == set + " " + transfer || hex(sent) == transfer + " " + set) << hex(sent);
  EXPECT_TRUE(shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MsBeforeTheSet, ClockSetBesideTransferTest,
                         ::testing::Values(0, 5, 10, 15));

TEST_F(ClockSetTest, ClosingTheWindowDropsAWaitingSet) {
  form->Button1->click();
  form.reset();
  EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "");
}

}  // namespace
}  // namespace tamrelo::ui::test
