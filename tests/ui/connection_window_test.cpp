#include "main_window_fixture.h"
#include "tests/support/held_device.h"
#include "ui/texts/connection_line_text.h"
#include "ui/look/caption_fit.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/connection_label.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace tamrelo::ui::test {
namespace {

using namespace std::chrono_literals;
using tamrelo::test::HeldByAnotherProgram;

// The main window on a pseudo-terminal, as the user sees its connection line.
class ConnectionWindowTest : public MainWindowOnLineTest {
 protected:
  QString label() const { return form->Label13->text(); }
  QString portPath() const { return QString::fromStdString(line.slavePath()); }
  // The whole line, with the port name unshortened.
  QString lineText() const { return ui::connectionLineText(session->line()).whole(); }
  bool lineSays(const QString& text) const {
    return waitUntil([&] { return lineText() == text; });
  }

  QTemporaryDir dir;
};

TEST_F(ConnectionWindowTest, AnOpenPortSaysSoAndTheLineSitsInTheFreeStrip) {
  EXPECT_EQ(label(), portPath() + " offen");
  const QLabel* l = form->Label13;
  EXPECT_EQ(l->geometry(), QRect(16, 256, 336, 13));
  EXPECT_EQ(l->parentWidget(), form->ClientArea);
  EXPECT_EQ(l->font().pixelSize(), form->Label12->font().pixelSize());
  // What the line is for; a screen reader reads what it says (accessibility_test.cpp).
  EXPECT_EQ(l->accessibleDescription(), "Verbindung");
  EXPECT_TRUE(l->alignment() & Qt::AlignLeft);
  EXPECT_FALSE(l->geometry().intersects(form->Label12->geometry()));
}

// What the read-backs say shows whole on the line: it has no port name to shorten, so a
// long one is narrowed.
TEST_F(ConnectionWindowTest, EveryReadBackVerdictShowsWholeOnTheLine) {
  for (const char* text : {
           "Konfiguration übertragen und geprüft",
           "Fuchs hält andere Werte: Startsekunde 255 statt 255 (und 7 weitere)",
           "Fuchs hält andere Werte: Durchläufe (leer) statt 255",
           "Konfiguration nicht bestätigt: keine Antwort vom Fuchs",
           "Uhr gestellt und geprüft",
           "Fuchs-Uhr weicht um 2678399 s ab – geht nach",
           "Uhr nicht bestätigt: keine Antwort vom Fuchs",
       }) {
    showConnectionText(form->Label13, {QString::fromUtf8(text), {}, {}, /*narrowToFit=*/true});
    EXPECT_EQ(form->Label13->text(), QString::fromUtf8(text));
    EXPECT_TRUE(showsWhole(form->Label13->font(), form->Label13->text(), form->Label13->width()))
        << text << " at stretch " << form->Label13->font().stretch();
  }
}

TEST_F(ConnectionWindowTest, EachWayAnOpenFailsGivesItsOwnLine) {
  ASSERT_TRUE(dir.isValid());
  const QString regularFile = dir.filePath(QStringLiteral("f"));
  {
    QFile f(regularFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Row {
    const char* what;
    QString port;
    QString expected;
  };
  const Row rows[] = {
      {"missing path", dir.filePath(QStringLiteral("gone")), " nicht gefunden"},
      {"regular file", regularFile, " ist keine serielle Schnittstelle"},
      {"directory", dir.path(), " ist keine serielle Schnittstelle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    session->SerialPortNG1->setCommPort(row.port);
    EXPECT_FALSE(session->SerialPortNG1->Active());
    EXPECT_EQ(lineText(), row.port + row.expected);
    session->SerialPortNG1->setCommPort(portPath());
    EXPECT_TRUE(lineSays(portPath() + " offen"));
  }

  SCOPED_TRACE("a pseudo-terminal held by another program");
  LineEnd held;
  ASSERT_TRUE(held.ok());
  const QString heldPath = QString::fromStdString(held.slavePath());
  HeldByAnotherProgram holder(heldPath);
  ASSERT_TRUE(holder.ok()) << "flock did not take the device";
  session->SerialPortNG1->setCommPort(heldPath);
  EXPECT_FALSE(session->SerialPortNG1->Active());
  EXPECT_EQ(lineText(), heldPath + " wird von einem anderen Programm benutzt");
  EXPECT_TRUE(shown.isEmpty()) << "no box, ever";
}

// The device is reached through a link, as a USB adapter through its stable name, so
// that the pseudo-terminal's own number can go to another program once it is gone.
TEST_F(ConnectionWindowTest, AHangUpWaitsForTheDeviceAndItsReturnOpensThePort) {
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("adapter"));
  std::string error;
  auto pty = link::PseudoTerminal::create(link::PseudoTerminal::SlaveSide::Close, &error);
  ASSERT_TRUE(pty) << error;
  ASSERT_TRUE(QFile::link(QString::fromStdString(pty->slavePath()), link));
  session->SerialPortNG1->setCommPort(link);
  ASSERT_TRUE(session->SerialPortNG1->Active());

  // Unplugged.
  pty->closeMaster();
  ASSERT_TRUE(QFile::remove(link));
  const QString waiting = link + " getrennt – warte auf das Gerät";
  EXPECT_TRUE(lineSays(waiting)) << lineText().toStdString();
  EXPECT_TRUE(session->reopening());
  // Attempts to reopen a device that is still gone leave the line as it is.
  EXPECT_FALSE(waitUntil([&] { return lineText() != waiting; }, 1200ms))
      << lineText().toStdString();

  // Plugged in again: the port opens by itself.
  auto back = link::PseudoTerminal::create(link::PseudoTerminal::SlaveSide::Close, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_TRUE(QFile::link(QString::fromStdString(back->slavePath()), link));
  EXPECT_TRUE(waitUntil([&] { return session->SerialPortNG1->Active(); }));
  EXPECT_EQ(lineText(), link + " offen");
  EXPECT_FALSE(session->reopening());
  form->Button3->click();
  std::string sent;
  waitUntil([&] {
    sent += back->read(10ms, 10ms);
    return !sent.empty();
  });
  EXPECT_EQ(sent, "A");
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ConnectionWindowTest, ALongPortNameIsShortenedInItsMiddle) {
  const QString name = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ9-if00-port0");
  session->SerialPortNG1->setCommPort(name);
  EXPECT_EQ(lineText(), name + " nicht gefunden");
  const QString shownText = label();
  EXPECT_TRUE(shownText.startsWith("/dev/")) << shownText.toStdString();
  EXPECT_TRUE(shownText.contains(QChar(0x2026))) << shownText.toStdString();
  EXPECT_TRUE(shownText.endsWith("port0 nicht gefunden")) << shownText.toStdString();
  EXPECT_LE(form->Label13->fontMetrics().horizontalAdvance(shownText), form->Label13->width());
  EXPECT_EQ(form->Label13->toolTip(), name + " nicht gefunden");
}

TEST_F(ConnectionWindowTest, SendsWhileClosedAreRefusedAndNothingIsSentLater) {
  TForm3 form3(session.get());
  form->setSecondaryWindows(nullptr, &form3);
  const std::pair<const char*, QPushButton*> buttons[] = {
      {"Stellen", form->Button1},       {"Übertragen", form->Button2},
      {"Zeit holen", form->Button3},    {"Konf. holen", form->Button4},
      {"RTC Test: Stellen", form3.Button1},
  };
  const QString refused = "Nicht gesendet: " + portPath() + " ist nicht offen";
  for (const auto& [what, button] : buttons) {
    SCOPED_TRACE(what);
    // As while the port dialog shows.
    session->SerialPortNG1->setActive(false);
    EXPECT_EQ(lineText(), portPath() + " geschlossen");
    button->click();
    EXPECT_EQ(lineText(), refused);
    EXPECT_EQ(label(), refused);
    EXPECT_EQ(session->RequestMode(), protocol::kNoReply);
    session->SerialPortNG1->setActive(true);
    EXPECT_EQ(lineText(), portPath() + " offen");
    EXPECT_EQ(hex(line.readFor(300ms)), "") << "a refused send went out after all";
  }
  // The clock test's polling is not a button: it neither sends nor says anything.
  session->SerialPortNG1->setActive(false);
  form3.Button2->click();
  (void)waitUntil([] { return false; }, 600ms);
  EXPECT_EQ(lineText(), portPath() + " geschlossen");
  form3.Button3->click();
  session->SerialPortNG1->setActive(true);
  EXPECT_EQ(hex(line.readFor(300ms)), "");
  EXPECT_TRUE(shown.isEmpty());
  form->setSecondaryWindows(nullptr, nullptr);
}

TEST_F(ConnectionWindowTest, ASilentTransmitterIsNamedAndTheNextReplyClearsIt) {
  const QString noReply = QStringLiteral("Keine Antwort vom Fuchs");
  form->Button3->click();
  ASSERT_EQ(hex(line.read(1)), "41");
  EXPECT_NE(lineText(), noReply) << "said before the deadline";
  ASSERT_TRUE(waitUntil([&] { return label() == noReply; })) << label().toStdString();

  // Late: the line works again, but the query it may have answered has expired.
  line.write("3\r\n9\r\n5\r\n7\r\n");
  EXPECT_TRUE(lineSays(portPath() + " offen – Antwort 09:05:07")) << lineText().toStdString();
  EXPECT_EQ(form->Edit8->text(), "00") << "a reply after the deadline filled a field";
}

TEST_F(ConnectionWindowTest, NoReopenWhileThePortDialogShows) {
  TForm2 form2(session.get());
  form->setSecondaryWindows(&form2, nullptr);
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("port"));
  session->SerialPortNG1->setCommPort(link);
  ASSERT_FALSE(session->SerialPortNG1->Active());
  EXPECT_TRUE(session->reopening());

  form->Schnittstelle1->trigger();
  ASSERT_TRUE(form2.isVisible());
  EXPECT_FALSE(session->reopening());
  EXPECT_EQ(lineText(), link + " geschlossen");
  // The device appears while the dialog shows: the port stays closed all the same.
  ASSERT_TRUE(QFile::link(portPath(), link));
  EXPECT_FALSE(waitUntil([&] { return session->SerialPortNG1->Active(); }, 2500ms));
  EXPECT_EQ(lineText(), link + " geschlossen");

  form2.Button2->click();  // "Abbrechen"
  EXPECT_TRUE(session->SerialPortNG1->Active());
  EXPECT_EQ(lineText(), link + " offen");
  form->setSecondaryWindows(nullptr, nullptr);
}

// While the clock test polls, also with its window hidden, a main-window query waits
// for the poll in flight and then gets its own reply in its own fields.
struct PrecedenceRow {
  const char* name;
  QPushButton* TForm1::*button;
  const char* query;
  std::string reply;
  std::function<QString(const TForm1&)> field;  // where the reply's first line goes
};

void PrintTo(const PrecedenceRow& row, std::ostream* os) { *os << row.name; }

class PollingPrecedenceTest : public MainWindowOnLineTest,
                              public ::testing::WithParamInterface<PrecedenceRow> {};

TEST_P(PollingPrecedenceTest, AMainWindowQueryWaitsForThePollInFlightAndGetsItsOwnReply) {
  const PrecedenceRow& row = GetParam();
  TForm3 form3(session.get());
  form->setSecondaryWindows(nullptr, &form3);
  form3.Button2->click();  // "Start", then the window is closed: the polling goes on
  form3.hide();
  ASSERT_EQ(hex(line.read(1)), "41") << "no polling";

  (form.get()->*row.button)->click();
  EXPECT_EQ(hex(line.readFor(300ms)), "") << "a query went out while the poll waits";
  line.write("9\r\n9\r\n9\r\n9\r\n");  // the poll's reply
  ASSERT_EQ(line.read(1, 1s), row.query) << "the main-window query did not follow the reply";
  EXPECT_TRUE(waitUntil([&] { return form3.Edit5->text() == "9"; })) << "the poll's reply was lost";
  line.write(row.reply);
  ASSERT_TRUE(waitUntil([&] { return form->Memo1->toPlainText().startsWith("2"); }))
      << "no reply routed";
  EXPECT_EQ(row.field(*form), "2") << "the reply went elsewhere";
  EXPECT_EQ(form3.Edit5->text(), "9") << "the reply landed in the clock test window";

  // Once the reply is in, the polling goes on.
  EXPECT_NE(line.read(1, 2s).find('A'), std::string::npos);
  form3.Button3->click();
  form->setSecondaryWindows(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, PollingPrecedenceTest,
    ::testing::Values(
        PrecedenceRow{"ZeitHolen", &TForm1::Button3, "A", "2\r\n11\r\n12\r\n13\r\n",
                      [](const TForm1& f) { return f.Edit8->text(); }},
        PrecedenceRow{"KonfHolen", &TForm1::Button4, "B",
                      "2\r\n11\r\n12\r\n13\r\n3\r\n4\r\n90\r\n175\r\n",
                      [](const TForm1& f) { return f.SpinEdit4->text(); }}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::ui::test
