/*
 * Plays the device at the far end of the main window's line and checks, byte for byte, what the
 * buttons send. A test fills the fields, clicks a button and reads the pseudo-terminal; that read
 * also runs the event loop, so the window can act meanwhile. Input that cannot be sent is checked
 * from both sides: one error text caught, and silence on the line. The rest covers how the port is
 * set up and released, and the PC clock fields.
 */
#include "main_window_fixture.h"
#include "ui/texts/connection_line_text.h"
#include "ui/widgets/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace tamrelo::ui::test {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kConfigFrameBytes = 9;
// Silence can only be shown by listening for a while, so each check for it costs this whole
// period: long enough to catch a late byte, short enough to repeat for each bad field.
constexpr auto kNothingSentPeriod = 400ms;

using FramesTest = MainWindowOnLineTest;

TEST_F(FramesTest, PortIsSetUpAtCreation) {
  link::TSerialPortNG& port = *session->SerialPortNG1;
  EXPECT_EQ(port.BaudRate(), 9600);
  EXPECT_EQ(port.DataBits(), 8);
  EXPECT_EQ(port.StopBits(), link::StopBits::One);
  EXPECT_EQ(port.ParityType(), link::Parity::None);
  EXPECT_EQ(port.FlowControl(), link::FlowControl::None);
  EXPECT_EQ(port.ErrorNoise(), 255);
  EXPECT_TRUE(port.DTRState());
  // The session hears the component's errors, and says on the connection line what
  // did not go out; no box opens for them.
  emit port.OnProcessError({link::ProcessError::Place::Write, link::ProcessError::Code::WriteFailed,
                            link::ProcessError::kError, QStringLiteral("Input/output error")});
  const QString lineText = ui::connectionLineText(session->line()).whole();
  EXPECT_TRUE(lineText.endsWith(QStringLiteral(" – Input/output error"))) << lineText.toStdString();
  EXPECT_TRUE(shown.isEmpty());
  // Asked of the line's own end, so the settings must have reached the terminal and not just the
  // component's properties.
  const auto settings = line.lineSettings();
  EXPECT_EQ(settings.baudOut, 9600);
  EXPECT_EQ(settings.dataBits, 8);
  EXPECT_FALSE(settings.parity);
  EXPECT_FALSE(settings.twoStopBits);
}

// The window opens the session's port at creation (PortIsSetUpAtCreation); the
// session's own is COM1. Asked of the session alone, so that the machine's COM1 is not
// opened.
TEST(MainWindowCreationTest, StartsOnCom1) {
  session::Session session;
  EXPECT_EQ(session.SerialPortNG1->CommPort(), "COM1");
}

// The session still lives here, so it is the window's destruction that has to let go of the port.
// TearDown's second reset then finds an empty pointer and does nothing.
TEST_F(FramesTest, ClosingTheWindowReleasesThePort) {
  form.reset();
  EXPECT_TRUE(waitUntil([this] { return line.slaveClosed(); }));
}

// The frame is 0x44, then day 1, hour 15 (0f), minute 0, second 0, identifier 1, fox count 5,
// transmit time 60 (3c) and runs 100 (64): the values the window starts with, one byte each.
TEST_F(FramesTest, TransferWithInitialValuesSendsTheConfigurationFrame) {
  form->Button2->click();
  EXPECT_EQ(hex(line.read(kConfigFrameBytes)), "44 01 0f 00 00 01 05 3c 64");
  EXPECT_TRUE(shown.isEmpty());
}

// 255 is the largest value one byte holds; 256 is refused, as BadTransferTest shows.
TEST_F(FramesTest, TransferSends255RunsAsFF) {
  form->ComboBox4->setEditText(QStringLiteral("255"));
  form->Button2->click();
  EXPECT_EQ(hex(line.read(kConfigFrameBytes)), "44 01 0f 00 00 01 05 3c ff");
}

// A start field whose text is not a number stops "Übertragen" as a combo box's does: it
// is never sent as some number the user did not type.
struct BadStartCase {
  const char* name;
  // A pointer to member, because the table is built before any window exists; the test applies it
  // to the form that SetUp made.
  TSpinEdit* TForm1::*field;
  const char* typed;
  const char* runs;  // ComboBox4, after the start fields in the frame
  const char* shown;
};

class BadStartTest : public MainWindowOnLineTest,
                     public ::testing::WithParamInterface<BadStartCase> {};

TEST_P(BadStartTest, ShowsTheErrorSendsNothingAndKeepsTheText) {
  const BadStartCase& c = GetParam();
  TSpinEdit* spin = form.get()->*c.field;
  spin->setFocus();
  spin->selectAll();
  // The field is emptied and filled by key presses, so the text passes through the editor as a
  // user's would. The assertion on the text makes sure that the spin edit let it stand before the
  // button is pressed.
  QTest::keyClick(spin, Qt::Key_Delete);
  QTest::keyClicks(spin, QString::fromUtf8(c.typed));
  ASSERT_EQ(spin->text(), QString::fromUtf8(c.typed));
  form->ComboBox4->setEditText(QString::fromUtf8(c.runs));
  form->Button2->click();
  // Compared with a list of one, so a second box for another bad field would fail the test too.
  EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown)});
  EXPECT_EQ(hex(line.readFor(kNothingSentPeriod)), "");
  EXPECT_EQ(spin->text(), QString::fromUtf8(c.typed)) << "a non-number stays as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadStartTest,
    ::testing::Values(
        BadStartCase{"EmptiedHour", &TForm1::SpinEdit3, "", "100",
                     "'' ist kein gültiger Integerwert."},
        BadStartCase{"LetterForTheHour", &TForm1::SpinEdit3, "n", "100",
                     "'n' ist kein gültiger Integerwert."},
        BadStartCase{"LettersForTheDay", &TForm1::SpinEdit4, "erster", "100",
                     "'erster' ist kein gültiger Integerwert."},
        BadStartCase{"SecondWithTrailingSpace", &TForm1::SpinEdit1, "5 ", "100",
                     "'5 ' ist kein gültiger Integerwert."},
        // The start fields come before the combo boxes in the frame.
        BadStartCase{"StartFieldBeforeABadBox", &TForm1::SpinEdit2, "n", "256",
                     "'n' ist kein gültiger Integerwert."}),
    [](const auto& row) { return std::string(row.param.name); });

// 75 is above the minute's maximum of 59 but is a number, so unlike the texts in BadStartTest it
// is brought into range and sent as 3b. click() by itself moves no focus, so finding it on Button2
// shows that the press took it from the spin edit.
TEST_F(FramesTest, MinuteTypedAs75IsSentAs59) {
  form->SpinEdit2->setFocus();
  form->SpinEdit2->selectAll();
  QTest::keyClicks(form->SpinEdit2, QStringLiteral("75"));
  ASSERT_EQ(form->SpinEdit2->text(), "75");
  form->Button2->click();
  EXPECT_EQ(hex(line.read(kConfigFrameBytes)), "44 01 0f 3b 00 01 05 3c 64");
  EXPECT_EQ(form->SpinEdit2->text(), "59");
  EXPECT_EQ(form->focusWidget(), form->Button2);
}

struct BadTransferCase {
  const char* name;
  const char* identifier;  // ComboBox1, frame offset 5
  const char* count;       // ComboBox3, offset 6
  const char* seconds;     // ComboBox2, offset 7
  const char* runs;        // ComboBox4, offset 8
  const char* shown;
};

class BadTransferTest : public MainWindowOnLineTest,
                        public ::testing::WithParamInterface<BadTransferCase> {};

TEST_P(BadTransferTest, ShowsTheErrorAndSendsNothing) {
  const BadTransferCase& c = GetParam();
  // The fields are set in frame order, which is also the order in which bad ones are reported.
  form->ComboBox1->setEditText(QString::fromUtf8(c.identifier));
  form->ComboBox3->setEditText(QString::fromUtf8(c.count));
  form->ComboBox2->setEditText(QString::fromUtf8(c.seconds));
  form->ComboBox4->setEditText(QString::fromUtf8(c.runs));
  form->Button2->click();
  EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.shown)});
  EXPECT_EQ(hex(line.readFor(kNothingSentPeriod)), "");
}

// Two kinds of refusal: 256 and -1 are integers that do not fit a byte, while an empty text or a
// word is no integer at all. Each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadTransferTest,
    ::testing::Values(
        BadTransferCase{"Runs256", "1", "5", "60", "256", "'256' liegt nicht im Bereich 0 bis 255."},
        BadTransferCase{"RunsMinus1", "1", "5", "60", "-1", "'-1' liegt nicht im Bereich 0 bis 255."},
        BadTransferCase{"EmptiedIdentifier", "", "5", "60", "100",
                        "'' ist kein gültiger Integerwert."},
        // ComboBox3 comes before ComboBox2 in the frame, so its text is the one reported.
        BadTransferCase{"FirstBadFieldInFrameOrder", "1", "fünf", "sechzig", "100",
                        "'fünf' ist kein gültiger Integerwert."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(FramesTest, QueriesSendOneLetterAndSetTheRequestMode) {
  form->Button3->click();
  EXPECT_EQ(hex(line.read(1)), "41");
  EXPECT_EQ(hex(line.readFor(kNothingSentPeriod)), "") << "exactly one byte";
  EXPECT_EQ(session->RequestMode(), protocol::kClockReply);

  // One reply per query: the second waits until the first has its reply.
  form->Button4->click();
  // Button4's query is held back: nothing goes out while the clock reply is outstanding.
  EXPECT_EQ(hex(line.readFor(kNothingSentPeriod)), "");
  // The four lines complete the clock reply. The read that follows runs the event loop, in which
  // the window takes the reply in and the waiting query, 0x42, goes out.
  line.write("12\r\n8\r\n30\r\n5\r\n");
  EXPECT_EQ(hex(line.read(1)), "42");
  EXPECT_EQ(session->RequestMode(), protocol::kConfigReply);
  EXPECT_EQ(form->Edit8->text(), "12");
}

TEST_F(FramesTest, PcClockFieldsShowTheTimeWithoutLeadingZeros) {
  // With the timer stopped, the only ticks are the calls below. One in between would overwrite the
  // "00" or the typed 42 before it is looked at.
  form->Timer1->stop();
  for (QLineEdit* edit : {form->Edit2, form->Edit3, form->Edit4, form->Edit5}) {
    EXPECT_EQ(edit->text(), "00");
  }
  form->Timer1Timer();
  EXPECT_EQ(form->Edit2->text(), "3");
  EXPECT_EQ(form->Edit3->text(), "9");
  EXPECT_EQ(form->Edit4->text(), "5");
  EXPECT_EQ(form->Edit5->text(), "7");

  form->Edit4->setText(QStringLiteral("42"));
  // Attached after the first tick, so it counts only what the second one writes to the day, which
  // has not changed.
  QSignalSpy dayWrites(form->Edit2, &QLineEdit::textChanged);
  form->Timer1Timer();
  EXPECT_EQ(form->Edit4->text(), "5") << "typed text does not survive the next tick";
  EXPECT_EQ(dayWrites.count(), 0) << "an unchanged field is not written again";
}

TEST_F(FramesTest, TimerRunsEvery100Ms) {
  EXPECT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 100);
  // The field starts as "00" and nothing here calls Timer1Timer, so "7" can only come from a tick
  // that the timer itself delivered.
  EXPECT_TRUE(waitUntil([this] { return form->Edit5->text() == "7"; }));
}

}  // namespace
}  // namespace tamrelo::ui::test
