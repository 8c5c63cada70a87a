// The expected reply (RequestMode) lasts as long as its query waits: until a reply is
// routed, the deadline, or the port closing or changing its name. What comes after
// fills no field and opens no box.
#include "main_window_fixture.h"
#include "ui/texts/connection_line_text.h"
#include "session/session_log.h"
#include "ui/widgets/spin_edit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>

namespace tamrelo::ui::test {
namespace {

using namespace std::chrono_literals;

// The deadline of 1.5 s with room for a loaded machine.
constexpr auto kPastTheDeadline = 5s;
const std::string kClockReply = "12\r\n8\r\n30\r\n5\r\n";

class ExpectedReplyTest : public MainWindowOnLineTest {
 protected:
  // Every field a reply can fill, and the reply error box's text.
  QStringList fields() const {
    return {form->Edit8->text(),     form->Edit9->text(),     form->Edit10->text(),
            form->Edit11->text(),    form->SpinEdit4->text(), form->SpinEdit3->text(),
            form->SpinEdit2->text(), form->SpinEdit1->text(), form->ComboBox1->currentText(),
            form->ComboBox3->currentText(), form->ComboBox2->currentText(),
            form->ComboBox4->currentText(),
            form->replyErrorBox() != nullptr ? form->replyErrorBox()->text() : QString()};
  }
  // `bytes` arrive and are taken into the reply buffer.
  void arrive(const std::string& bytes) {
    form->Memo1->clear();
    line.write(bytes);
    ASSERT_TRUE(waitUntil([&] { return !form->Memo1->toPlainText().isEmpty(); }));
  }
};

enum class WaitEnds { Deadline, PortClosed, UnreadableReply };

struct LateRow {
  const char* name;
  QPushButton* TForm1::*button;
  const char* query;
  WaitEnds ends;
  std::string late;  // what comes after the wait ended
};

void PrintTo(const LateRow& row, std::ostream* os) { *os << row.name; }

class LateReplyTest : public ExpectedReplyTest, public ::testing::WithParamInterface<LateRow> {};

TEST_P(LateReplyTest, WhatComesAfterTheWaitEndedFillsNoFieldAndOpensNoBox) {
  const LateRow& row = GetParam();
  (form.get()->*row.button)->click();
  ASSERT_EQ(line.read(1), row.query);
  ASSERT_NE(session->RequestMode(), protocol::kNoReply);
  switch (row.ends) {
    case WaitEnds::Deadline:
      ASSERT_TRUE(waitUntil([&] { return session->RequestMode() == protocol::kNoReply; },
                            kPastTheDeadline));
      EXPECT_EQ(ui::connectionLineText(session->line()).whole(), "Keine Antwort vom Fuchs");
      break;
    case WaitEnds::PortClosed:
      session->SerialPortNG1->setActive(false);
      EXPECT_EQ(session->RequestMode(), protocol::kNoReply);
      session->SerialPortNG1->setActive(true);
      ASSERT_TRUE(session->SerialPortNG1->Active());
      break;
    case WaitEnds::UnreadableReply:
      arrive("2\r\nzwölf\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");
      ASSERT_NE(form->replyErrorBox(), nullptr);
      EXPECT_EQ(session->RequestMode(), protocol::kNoReply);
      break;
  }
  const QStringList before = fields();
  const bool boxBefore = form->replyErrorBox() != nullptr;

  arrive(row.late);
  EXPECT_EQ(fields(), before);
  EXPECT_EQ(form->replyErrorBox() != nullptr, boxBefore);
  EXPECT_TRUE(shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateReplyTest,
    ::testing::Values(
        LateRow{"ZeitHolenPastTheDeadline", &TForm1::Button3, "A", WaitEnds::Deadline,
                kClockReply},
        // A transmitter switched on later greets the line.
        LateRow{"KonfHolenPastTheDeadlineThenPowerUpNoise", &TForm1::Button4, "B",
                WaitEnds::Deadline, "\xff\xfe" "Fuchs bereit\r\n"},
        LateRow{"ZeitHolenAcrossAClose", &TForm1::Button3, "A", WaitEnds::PortClosed,
                kClockReply},
        LateRow{"KonfHolenAfterAnUnreadableReply", &TForm1::Button4, "B",
                WaitEnds::UnreadableReply, "3\r\nx\r\n"}),
    [](const auto& row) { return std::string(row.param.name); });

// A new port name is a new transmitter: nothing meant for the old one reaches it, and
// what it sends fills no field.
class RenameTest;

struct RenameRow {
  const char* name;
  std::function<void(RenameTest&)> leave;  // what the old transmitter leaves behind
};

void PrintTo(const RenameRow& row, std::ostream* os) { *os << row.name; }

class RenameTest : public ExpectedReplyTest, public ::testing::WithParamInterface<RenameRow> {
 public:
  void zeitHolen() {
    form->Button3->click();
    ASSERT_EQ(line.read(1), "A");
  }
  void konfHolen() { form->Button4->click(); }
  void transfer() {
    form->Button2->click();  // "Übertragen": read back 0.3 s later
    ASSERT_EQ(line.readFrame().size(), 9U);
  }
  void stellen() {
    // A set waits for the PC clock's next second: let it run.
    const auto started = std::chrono::steady_clock::now();
    runningClock = [this, started] {
      return clock.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count());
    };
    form->Button1->click();  // "Stellen": checked half a second after the set
    ASSERT_EQ(line.readFrame().size(), 5U);
  }
  void measure() {
    session->pollClock();
    ASSERT_EQ(line.read(1), "A");
    line.write("3\r\n9\r\n5\r\n7\r\n");
    ASSERT_TRUE(waitUntil(
        [&] { return session->measurement().state != clock::Measurement::State::NoReplyYet; }));
  }
};

TEST_P(RenameTest, EverythingOfTheOldTransmitterIsDropped) {
  GetParam().leave(*this);
  LineEnd other;
  ASSERT_TRUE(other.ok()) << other.error();
  session->setPortName(QString::fromStdString(other.slavePath()));
  ASSERT_TRUE(session->SerialPortNG1->Active());
  EXPECT_EQ(session->RequestMode(), protocol::kNoReply);
  EXPECT_EQ(session->measurement().state, clock::Measurement::State::NoReplyYet);
  EXPECT_EQ(hex(other.readFor(2s)), "") << "something meant for the old transmitter went out";

  const QStringList before = fields();
  form->Memo1->clear();
  other.write(kClockReply);
  ASSERT_TRUE(waitUntil([&] { return !form->Memo1->toPlainText().isEmpty(); }));
  EXPECT_EQ(fields(), before);
  const QString lineText = ui::connectionLineText(session->line()).whole();
  EXPECT_TRUE(lineText.startsWith(QString::fromStdString(other.slavePath()) + " offen – Antwort "))
      << "a verdict about the old transmitter: " << lineText.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RenameTest,
    ::testing::Values(
        RenameRow{"AQueryInFlight", [](RenameTest& test) { test.zeitHolen(); }},
        RenameRow{"AQueryWaitingForItsTurn",
                  [](RenameTest& test) {
                    test.zeitHolen();
                    test.konfHolen();
                  }},
        RenameRow{"AConfigurationReadBack", [](RenameTest& test) { test.transfer(); }},
        RenameRow{"AClockCheck", [](RenameTest& test) { test.stellen(); }},
        RenameRow{"AMeasurement", [](RenameTest& test) { test.measure(); }}),
    [](const auto& row) { return std::string(row.param.name); });

// The session's log: off by default, and when switched on it tells a query, its
// deadline and why it ended.
TEST_F(ExpectedReplyTest, TheSessionLogsQueriesAndDeadlinesOnlyWhenSwitchedOn) {
  EXPECT_FALSE(session::lcSession().isDebugEnabled());
  EXPECT_TRUE(session::lcSession().isWarningEnabled());
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext& context, const QString& text) {
        if (QByteArrayView(context.category) == "tamrelo.session") logged << text;
      });
  QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
  form->Button3->click();
  ASSERT_EQ(line.read(1), "A");
  ASSERT_TRUE(waitUntil([&] { return session->RequestMode() == protocol::kNoReply; },
                        kPastTheDeadline));
  QLoggingCategory::setFilterRules({});
  qInstallMessageHandler(previous);

  const QString all = logged.join('\n');
  EXPECT_TRUE(all.contains("query sent") && all.contains("clock for the main window"))
      << all.toStdString();
  EXPECT_TRUE(all.contains("deadline reached")) << all.toStdString();
  EXPECT_FALSE(session::lcSession().isDebugEnabled());
}

}  // namespace
}  // namespace tamrelo::ui::test
