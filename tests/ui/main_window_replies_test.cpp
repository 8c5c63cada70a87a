/*
 * Plays the device at the far end of a serial line and checks what the main window makes of its
 * replies. A request goes out through a button or the session, the test reads the one request
 * byte, writes the reply as CRLF-ended lines, and waits before it checks the fields. RequestMode
 * falls back to kNoReply once a reply is dealt with, readable or not, which makes it the usual
 * sign to wait for. Lines are matched to fields by position, so an extra line shifts what follows
 * it.
 */
#include "main_window_fixture.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/rtctst.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>

namespace tamrelo::ui::test {
namespace {

using RepliesTest = MainWindowOnLineTest;

// Looks through the application's top-level widgets instead of asking the form, so a second box
// would be found even if the form kept no pointer to it. Hidden boxes are left out.
QList<QMessageBox*> visibleMessageBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) boxes << box;
  }
  return boxes;
}

TEST_F(RepliesTest, ClockReplyFillsTheRealTimeClockFields) {
  form->Button3->click();
  ASSERT_EQ(hex(line.read(1)), "41");
  line.write("12\r\n8\r\n30\r\n5\r\n");
  ASSERT_TRUE(waitUntil([this] { return session->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(form->Edit8->text(), "12");
  EXPECT_EQ(form->Edit9->text(), "8");
  EXPECT_EQ(form->Edit10->text(), "30");
  EXPECT_EQ(form->Edit11->text(), "5");
  EXPECT_EQ(form->Memo1->toPlainText().left(2), "12") << "the reply lands in the buffer";
}

TEST_F(RepliesTest, ConfigurationReplyPullsStartValuesIntoRange) {
  form->Button4->click();
  ASSERT_EQ(hex(line.read(1)), "42");
  // The eight lines go to SpinEdit4, 3, 2, 1 and then ComboBox1, 3, 2, 4, which is not the order
  // of their numbers. Only the second is out of range: 25 comes out as 23 in SpinEdit3, while the
  // other seven show as sent.
  line.write("31\r\n25\r\n45\r\n30\r\n3\r\n4\r\n90\r\n175\r\n");
  ASSERT_TRUE(waitUntil([this] { return session->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(form->SpinEdit4->text(), "31");
  EXPECT_EQ(form->SpinEdit3->text(), "23");
  EXPECT_EQ(form->SpinEdit2->text(), "45");
  EXPECT_EQ(form->SpinEdit1->text(), "30");
  EXPECT_EQ(form->ComboBox1->currentText(), "3");
  EXPECT_EQ(form->ComboBox3->currentText(), "4");
  EXPECT_EQ(form->ComboBox2->currentText(), "90");
  EXPECT_EQ(form->ComboBox4->currentText(), "175");
}

TEST_F(RepliesTest, BadConfigurationReplyShowsOneNonModalBoxAndLaterRepliesAreRouted) {
  form->Button4->click();
  ASSERT_EQ(hex(line.read(1)), "42");
  // The second line is no integer, so the reply is good for SpinEdit4 and fails at the field after
  // it.
  line.write("2\r\nzwölf\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");
  ASSERT_TRUE(waitUntil([this] { return form->replyErrorBox() != nullptr; }));
  QMessageBox* box = form->replyErrorBox();
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->windowTitle(), "Tamrelo");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  // The reply is Latin-1 on the line, so "zwölf" arrives as its UTF-8 bytes.
  EXPECT_TRUE(box->text().startsWith("'zw")) << box->text().toStdString();
  EXPECT_TRUE(box->text().endsWith("' ist kein gültiger Integerwert.")) << box->text().toStdString();
  EXPECT_EQ(form->SpinEdit4->text(), "2") << "fields before the bad line keep their new values";
  EXPECT_EQ(session->RequestMode(), protocol::kNoReply) << "an unreadable reply ends the wait too";

  // Asked again, a bad reply again: still one box, and the handler does not block.
  form->Button4->click();
  ASSERT_EQ(hex(line.read(1)), "42");
  line.write("3\r\nx\r\n");
  // The box from the first round is still there, so waiting for it would succeed at once. The 2 in
  // SpinEdit4 turning into 3 is what shows that the second reply was read.
  ASSERT_TRUE(waitUntil([this] { return form->SpinEdit4->text() == "3"; }));
  EXPECT_EQ(visibleMessageBoxes().size(), 1);
  // The same box is used again with its text replaced, so the message is that of the latest bad
  // reply.
  EXPECT_EQ(form->replyErrorBox(), box);
  EXPECT_EQ(box->text(), "'x' ist kein gültiger Integerwert.");

  form->Button4->click();
  ASSERT_EQ(hex(line.read(1)), "42");
  // A readable reply while the box is still open: an open box must not hold up the routing.
  line.write("4\r\n16\r\n1\r\n2\r\n2\r\n3\r\n30\r\n10\r\n");
  ASSERT_TRUE(waitUntil([this] { return session->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(form->SpinEdit4->text(), "4");
  EXPECT_EQ(form->ComboBox4->currentText(), "10");
  EXPECT_TRUE(shown.isEmpty()) << "the modal box is not used for replies";

  // Sends still go out.
  form->Button3->click();
  EXPECT_EQ(hex(line.read(1)), "41");
}

TEST_F(RepliesTest, MarkupFromTheLineIsShownAsReceivedNotApplied) {
  form->Button4->click();
  ASSERT_EQ(hex(line.read(1)), "42");
  // The tags make the first line unreadable as an integer, so the message quotes them.
  line.write("<b>12</b>\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");
  ASSERT_TRUE(waitUntil([this] { return form->replyErrorBox() != nullptr; }));
  const auto* label = form->replyErrorBox()->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  ASSERT_NE(label, nullptr);
  // This is the check that matters for the display: text() returns the tags in either format, but
  // under Qt's automatic detection the label could render them as bold.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text().toStdString(), "'<b>12</b>' ist kein gültiger Integerwert.");
}

// The reply buffer's wrap is part of the routing: a line wider than 185 pixels in the
// window's font becomes several lines, and the fields after it shift.
TEST_F(RepliesTest, ALongReplyLineWrapsAtTheBuffersWidthInTheWindowsFont) {
  const QString longLine = QStringLiteral("0123456789").repeated(6);  // no space to break at
  const QFontMetrics windowFont(form->font());
  constexpr int kBufferWidthPx = 185;
  QStringList expected;
  for (QString rest = longLine; !rest.isEmpty();) {
    // Starting at one character makes each round take something off the rest, so the loop ends
    // even if a single glyph is wider than the buffer.
    qsizetype fitting = 1;
    // Takes the longest beginning that still fits. With digits 8 pixels wide, 23 of them make 184
    // pixels, so the 60 digits would split into 23, 23 and 14, and the four fields would get these
    // three pieces and then "8".
    while (fitting < rest.size() && windowFont.horizontalAdvance(rest.left(fitting + 1)) <= kBufferWidthPx) {
      ++fitting;
    }
    expected << rest.left(fitting);
    rest = rest.mid(fitting);
  }
  // In a font narrow enough for one piece the test would pass without any wrapping.
  ASSERT_GE(expected.size(), 2) << "the line must be wider than the buffer";
  expected << "8" << "30" << "5";

  form->Button3->click();
  ASSERT_EQ(hex(line.read(1)), "41");
  line.write(longLine.toStdString() + "\r\n8\r\n30\r\n5\r\n");
  ASSERT_TRUE(waitUntil([this] { return session->RequestMode() == protocol::kNoReply; }));
  EXPECT_EQ(QStringList({form->Edit8->text(), form->Edit9->text(), form->Edit10->text(), form->Edit11->text()}),
            expected.mid(0, 4));
}

TEST_F(RepliesTest, ClockTestReplyFillsBothRowsWithThePcClockOfItsFirstByte) {
  TForm3 form3(session.get());
  form->setSecondaryWindows(nullptr, &form3);
  form->RTCTest1->trigger();
  EXPECT_TRUE(form3.isVisible());

  // The request byte is the same 41 that Button3 sends; the target is what makes the reply go to
  // form3 instead of the main window's clock fields.
  session->queryClock(session::ClockTarget::ClockTest);
  ASSERT_EQ(hex(line.read(1)), "41");
  // A PC clock that runs, 30 ms short of the next second when the reply begins. Its
  // second half comes 60 ms after the first, so the reply is complete, and handled, in
  // 09:05:08 while it began in 09:05:07.
  using std::chrono::steady_clock;
  // Ties one steady instant to 09:05:07.970, and wallAt adds the time elapsed since. An instant 60
  // ms later thus reads 09:05:08.030, and the test can work out the same wall time afterwards for
  // any instant it has kept.
  const steady_clock::time_point writtenAt = steady_clock::now();
  const QDateTime wallAtWrite(QDate(2024, 5, 3), QTime(9, 5, 7, 970));
  const auto wallAt = [&](steady_clock::time_point t) {
    return wallAtWrite.addMSecs(
        std::chrono::duration_cast<std::chrono::milliseconds>(t - writtenAt).count());
  };
  runningClock = [&] { return wallAt(steady_clock::now()); };

  line.write("2\r\n23\r\n");
  (void)waitUntil([] { return false; }, std::chrono::milliseconds(60));
  line.write("59\r\n58\r\n");
  ASSERT_TRUE(waitUntil([this] { return session->RequestMode() == protocol::kNoReply; }));
  const steady_clock::time_point handledBy = steady_clock::now();
  runningClock = nullptr;
  EXPECT_EQ(form3.Edit5->text(), "2");
  EXPECT_EQ(form3.Edit6->text(), "23");
  EXPECT_EQ(form3.Edit7->text(), "59");
  EXPECT_EQ(form3.Edit8->text(), "58");

  const auto firstByte = session->SerialPortNG1->LastClusterFirstByteTime();
  ASSERT_TRUE(firstByte);
  // The first byte cannot come before 07.970, so handling more than 30 ms after it falls in a
  // later second. Without this gap, a clock read at handling time could give the same fields and
  // go unnoticed.
  ASSERT_GT(handledBy - *firstByte, std::chrono::milliseconds(30));
  const QDateTime arrival = wallAt(*firstByte);
  EXPECT_EQ(form3.Edit1->text(), QString::number(arrival.date().day()));
  EXPECT_EQ(form3.Edit2->text(), QString::number(arrival.time().hour()));
  EXPECT_EQ(form3.Edit3->text(), QString::number(arrival.time().minute()));
  EXPECT_EQ(form3.Edit4->text(), QString::number(arrival.time().second()));
  // Unless the first byte was seen over 30 ms late, that is the earlier second.
  EXPECT_EQ(QStringList({form3.Edit1->text(), form3.Edit2->text(), form3.Edit3->text(),
                         form3.Edit4->text()}),
            QStringList({"3", "9", "5", "7"}));
  form->setSecondaryWindows(nullptr, nullptr);
}

}  // namespace
}  // namespace tamrelo::ui::test
