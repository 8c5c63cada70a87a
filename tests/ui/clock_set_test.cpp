// "Stellen" waits for the PC clock's next whole second, less the frame's time on the
// line, and sends that second. The window's clock is fixed, so the frame's values are
// known; the wait is real (under a second).
#include "main_window_fixture.h"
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
    form->Timer1->stop();  // the fields keep what the test puts there
    form->Timer1Timer();
  }
};

TEST_F(ClockSetTest, SendsTheNextSecondWhenItBegins) {
  clock = clock.addMSecs(600);  // 09:05:07.600: the frame is due 0.4 s less 5.2 ms later
  form->Button1->click();
  // A timer never fires early: nothing can have gone out a third of a second later.
  EXPECT_EQ(hex(line.readFor(300ms)), "");
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 08");
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ClockSetTest, TooLateInTheSecondAimsAtTheSecondAfter) {
  clock = clock.addMSecs(997);  // less than the frame's 5.2 ms are left of 09:05:07
  form->Button1->click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 09");
}

TEST_F(ClockSetTest, TheFieldsAreCheckedButTheFrameCarriesThePcClock) {
  // A field typed over between two ticks is still integer text: the set goes ahead, with
  // the PC clock's own values.
  form->Edit3->setText(QStringLiteral("21"));
  form->Button1->click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 08");
}

TEST_F(ClockSetTest, TwoQuickClicksSendOneFrame) {
  form->Button1->click();
  clock = clock.addMSecs(300);
  form->Button1->click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 08");
  EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "") << "the second click sent a frame of its own";

  // Once the set has gone out, the next click plans a new one.
  clock = QDateTime(QDate(2024, 5, 3), QTime(9, 5, 9, 500));
  form->Button1->click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 0a");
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
  form->SerialPortNG1->setActive(false);
  form->SerialPortNG1->setActive(true);
  ASSERT_TRUE(form->SerialPortNG1->Active());
  EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "");

  // Nothing waits any more: the next click plans a set.
  form->Button1->click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 08");
}

TEST_F(ClockSetTest, PollingHoldsBackWhileASetWaits) {
  // A query going out at the moment the set is due would make the port refuse the set,
  // so the clock test's ticks wait until it has gone.
  TForm3 form3(form.get());
  clock = clock.addMSecs(600);  // the set is due after about 0.4 s, a tick after 0.25 s
  form->Button1->click();
  form3.Button2Click();
  EXPECT_EQ(hex(line.read(kClockSetFrameBytes)), "43 03 09 05 08");
  // Once the set has gone, the polling goes on.
  EXPECT_EQ(hex(line.read(1)), "41");
  form3.Button3Click();
}

TEST_F(ClockSetTest, ClosingTheWindowDropsAWaitingSet) {
  form->Button1->click();
  form.reset();
  EXPECT_EQ(hex(line.readFor(kLongerThanAnySet)), "");
}

}  // namespace
}  // namespace tamrelo::ui::test
