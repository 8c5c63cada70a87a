// While the clock test polls, every main-window query gets its own reply in its own
// fields: the polls never take a reply that is not theirs, nor merge with it.
#include "program_fixture.h"

#include "ui/widgets/spin_edit.h"

#include <QLineEdit>

#include <cstdlib>
#include <string>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

constexpr int kTries = 20;
constexpr auto kReplyTimeout = 3s;
// The transmitter's clock and the PC's, read moments apart on a loaded machine.
constexpr int kClockToleranceS = 2;
const QString kUnset = QStringLiteral("x");

struct PollingRow {
  const char* name;
  bool windowShown;
};

class OneReplyPerQueryTest : public ProgramTest, public ::testing::WithParamInterface<PollingRow> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(sim.start()) << sim.error().toStdString();
    choosePort(sim.portPath());
    ASSERT_TRUE(portOpen());
    // A configuration whose values no clock reply has: day 17, 06:45:30, fox 3 of 4,
    // 120 s, 255 runs.
    enterConfiguration("17 6 45 30 3 4 120 255");
    form1()->Button2->click();  // "Übertragen"
    waitUntil([] { return false; }, 50ms);

    form1()->RTCTest1->trigger();
    form3()->Button2->click();  // "Start"
    if (!GetParam().windowShown) form3()->hide();
    ASSERT_TRUE(waitUntil([&] { return form3()->Edit8->text() != "00"; }, kReplyTimeout))
        << "no polling";
  }

  void TearDown() override {
    form3()->Button3->click();  // "Stop"
    ProgramTest::TearDown();
  }


  QList<QLineEdit*> clockFields() const {
    return {form1()->Edit8, form1()->Edit9, form1()->Edit10, form1()->Edit11};
  }

  // The main window's clock fields hold a clock reply: today's day and a time within a
  // second or two of the PC's.
  ::testing::AssertionResult holdsAClockReply() const {
    const QDateTime pc = QDateTime::currentDateTime();
    const QTime transmitter(form1()->Edit9->text().toInt(), form1()->Edit10->text().toInt(),
                            form1()->Edit11->text().toInt());
    const int apart = std::abs(transmitter.secsTo(pc.time()));
    if (form1()->Edit8->text().toInt() == pc.date().day() && transmitter.isValid() &&
        (apart <= kClockToleranceS || apart >= 24 * 3600 - kClockToleranceS)) {
      return ::testing::AssertionSuccess();
    }
    QStringList texts;
    for (QLineEdit* e : clockFields()) texts << e->text();
    return ::testing::AssertionFailure() << "clock fields " << texts.join(' ').toStdString();
  }

  SimProcess sim;
};

TEST_P(OneReplyPerQueryTest, KonfHolenFillsTheEightFieldsWithTheConfigurationEveryTime) {
  for (int i = 0; i < kTries; ++i) {
    SCOPED_TRACE(i);
    forgetConfiguration(kUnset);
    form1()->Button4->click();  // "Konf. holen"
    ASSERT_TRUE(waitUntil([&] { return form1()->ComboBox4->currentText() != kUnset; }, kReplyTimeout));
    EXPECT_EQ(configuration(), "17 6 45 30 3 4 120 255");
    EXPECT_TRUE(shown.isEmpty());
  }
}

TEST_P(OneReplyPerQueryTest, ZeitHolenFillsTheClockFieldsWithAClockReplyEveryTime) {
  for (int i = 0; i < kTries; ++i) {
    SCOPED_TRACE(i);
    for (QLineEdit* e : clockFields()) e->setText(kUnset);
    form1()->Button3->click();  // "Zeit holen"
    ASSERT_TRUE(waitUntil([&] { return form1()->Edit11->text() != kUnset; }, kReplyTimeout));
    EXPECT_TRUE(holdsAClockReply());
  }
}

TEST_P(OneReplyPerQueryTest, ZeitHolenThenKonfHolenATenthApartEachLandInTheirOwnFields) {
  forgetConfiguration(kUnset);
  for (QLineEdit* e : clockFields()) e->setText(kUnset);
  form1()->Button3->click();
  waitUntil([] { return false; }, 100ms);
  form1()->Button4->click();
  ASSERT_TRUE(waitUntil(
      [&] { return form1()->Edit11->text() != kUnset && form1()->ComboBox4->currentText() != kUnset; },
      kReplyTimeout));
  EXPECT_TRUE(holdsAClockReply());
  EXPECT_EQ(configuration(), "17 6 45 30 3 4 120 255");
}

INSTANTIATE_TEST_SUITE_P(WhilePolling, OneReplyPerQueryTest,
                         ::testing::Values(PollingRow{"WindowShown", true},
                                           PollingRow{"WindowClosed", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::e2e
