// After "Übertragen" and "Stellen" the program reads back what the transmitter holds
// and says on the connection line whether it is what was sent.
#include "program_fixture.h"

#include "ui/texts/connection_line_text.h"
#include "ui/widgets/spin_edit.h"

#include <QLabel>
#include <QLineEdit>

#include <string>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

// The store wait, up to two read-backs of 1.5 s each, and room for a loaded machine.
constexpr auto kVerdictTimeout = 6s;

// The checks go through the connection line: a test acts on the windows as a user would, then
// waits for the verdict's exact wording.
class ReadBackTest : public ProgramTest {
 protected:
  // Starts the simulated transmitter with `arguments` and opens its port.
  void connect(const QStringList& arguments = {}) {
    ASSERT_TRUE(sim.start(arguments)) << sim.error().toStdString();
    // The program already started on the fixture's own line; this moves it to the simulator's port
    // through the port dialog.
    choosePort(sim.portPath());
    ASSERT_TRUE(portOpen());
  }

  QString line() const { return ui::connectionLineText(program->Session()->line()).whole(); }
  // Only an exact match ends the wait, so texts shown on the way to the verdict are passed over;
  // false means 6 s went by without it.
  bool lineSays(const QString& text) const {
    return waitUntil([&] { return line() == text; }, kVerdictTimeout);
  }

  // Sets just the seventh field of configuration(); the other seven keep their start values, so
  // "90" gives "1 15 0 0 1 5 90 100".
  void transfer(const QString& transmitTime) {
    form1()->ComboBox2->setEditText(transmitTime);
    form1()->Button2->click();  // "Übertragen"
  }

  // TearDown() destroys the program before this member is destroyed, so the simulator is still
  // running while the program closes its port.
  SimProcess sim;
};

TEST_F(ReadBackTest, ATransferThatTheTransmitterHoldsIsConfirmedAndNoFieldChanges) {
  connect();
  transfer("90");
  EXPECT_TRUE(lineSays("Konfiguration übertragen und geprüft")) << line().toStdString();
  EXPECT_EQ(configuration(), "1 15 0 0 1 5 90 100");
  EXPECT_EQ(form1()->Label13->text(), "Konfiguration übertragen und geprüft");
  EXPECT_TRUE(shown.isEmpty());
}

// The simulator keeps 60 where 90 was sent. The verdict names both, while the field must still
// read 90, since the check only compares.
TEST_F(ReadBackTest, AValueStoredWrongIsNamedAndTheFieldsKeepWhatWasSent) {
  connect({QStringLiteral("--fault"), QStringLiteral("store-wrong=90:60")});
  transfer("90");
  EXPECT_TRUE(lineSays("Fuchs hält andere Werte: Sendezeit 60 statt 90")) << line().toStdString();
  EXPECT_EQ(configuration(), "1 15 0 0 1 5 90 100") << "the read-back filled a field";
  EXPECT_TRUE(shown.isEmpty()) << "the read-back opened a box";
}

// The first differing field is named and the rest are counted: two differ here, so the text ends
// in "1 weitere".
TEST_F(ReadBackTest, SeveralValuesStoredWrongAreCounted) {
  connect({QStringLiteral("--fault"), QStringLiteral("store-wrong=1:2")});
  transfer("60");  // day 1 and fox 1 are both kept as 2
  EXPECT_TRUE(lineSays("Fuchs hält andere Werte: Starttag 2 statt 1 (und 1 weitere)"))
      << line().toStdString();
}

TEST_F(ReadBackTest, ASilentTransmitterLeavesTheTransferUnconfirmed) {
  connect({QStringLiteral("--no-reply")});
  transfer("90");
  EXPECT_TRUE(lineSays("Konfiguration nicht bestätigt: keine Antwort vom Fuchs"))
      << line().toStdString();
}

TEST_F(ReadBackTest, AClockSetThatTheTransmitterTookIsConfirmed) {
  connect();
  form1()->Button1->click();  // "Stellen"
  EXPECT_TRUE(lineSays("Uhr gestellt und geprüft")) << line().toStdString();
}

struct IgnoredSetRow {
  const char* name;
  // Milliseconds with a sign, kept as text because it goes straight to the simulator's command
  // line; the verdict gives whole seconds without the sign and puts the direction in words, so
  // -120000 reads "120 s" and "geht nach".
  const char* offsetMs;
  const char* verdict;
};

void PrintTo(const IgnoredSetRow& row, std::ostream* os) { *os << row.name; }

class ReadBackIgnoredSetTest : public ReadBackTest,
                               public ::testing::WithParamInterface<IgnoredSetRow> {};

// Because the set is ignored, the offset given at start is still there when the clock is read
// back, and the verdict must report it.
TEST_P(ReadBackIgnoredSetTest, ATransmitterThatIgnoresTheSetSaysHowFarItIsOff) {
  connect({QStringLiteral("--fault"), QStringLiteral("ignore-clock-set"),
           QStringLiteral("--clock-offset"), QString::fromLatin1(GetParam().offsetMs)});
  form1()->Button1->click();
  EXPECT_TRUE(lineSays(QString::fromUtf8(GetParam().verdict))) << line().toStdString();
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Offsets, ReadBackIgnoredSetTest,
    ::testing::Values(
        IgnoredSetRow{"Ahead", "5000", "Fuchs-Uhr weicht um 5 s ab – geht vor"},
        IgnoredSetRow{"Behind", "-120000", "Fuchs-Uhr weicht um 120 s ab – geht nach"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ReadBackTest, ASilentTransmitterLeavesTheClockSetUnconfirmed) {
  connect({QStringLiteral("--no-reply")});
  form1()->Button1->click();
  EXPECT_TRUE(lineSays("Uhr nicht bestätigt: keine Antwort vom Fuchs")) << line().toStdString();
}

TEST_F(ReadBackTest, WhileTheClockTestPollsTheCheckTakesAPollsReply) {
  connect({QStringLiteral("--fault"), QStringLiteral("ignore-clock-set"),
           QStringLiteral("--clock-offset"), QStringLiteral("5000")});
  form1()->RTCTest1->trigger();
  // Polling has to run before the set is sent, so that the check meets replies to polls.
  form3()->Button2->click();  // "Start"
  form3()->Button1->click();  // "Stellen"
  EXPECT_TRUE(lineSays("Fuchs-Uhr weicht um 5 s ab – geht vor")) << line().toStdString();
  form3()->Button3->click();
}

TEST_F(ReadBackTest, KonfHolenDuringACheckLandsInItsOwnFields) {
  connect({QStringLiteral("--fault"), QStringLiteral("store-wrong=90:60"),
           QStringLiteral("--delay"), QStringLiteral("200")});
  transfer("90");
  // The read-back's query goes out some 300 ms after the frame; its reply 200 ms later.
  (void)waitUntil([] { return false; }, 350ms);
  // "x" is a marker no reply contains: once it is gone, the reply has been written to the field.
  form1()->ComboBox2->setEditText("x");
  // At 350 ms the check's query is out and its reply is due at about 500 ms, so this click falls
  // inside the check.
  form1()->Button4->click();  // "Konf. holen"
  EXPECT_TRUE(waitUntil([&] { return form1()->ComboBox2->currentText() != "x"; }, kVerdictTimeout));
  // 60 is what the transmitter holds; a read-back alone would have left the "x" in place.
  EXPECT_EQ(configuration(), "1 15 0 0 1 5 60 100") << "the reply of \"Konf. holen\" shows";
  EXPECT_EQ(line().toStdString(), "Fuchs hält andere Werte: Sendezeit 60 statt 90");
}

}  // namespace
}  // namespace tamrelo::e2e
