// The main window, the port dialog and the clock test window from the keyboard: Alt and
// a letter of a menu or a button, Escape in a dialog.
#include "main_window_fixture.h"

#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <vector>

namespace tamrelo::ui::test {
namespace {

// The letter Alt takes for `text` ("&Datei": d), or none.
QChar mnemonicOf(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  return key.isEmpty() ? QChar() : QKeySequence(key[0].key()).toString().at(0).toLower();
}

// Every item of the window's menu bar and every button has a letter of its own, and
// reads as it did without one.
void expectOwnLetters(const std::vector<std::pair<QString, const char*>>& captions) {
  QSet<QChar> letters;
  for (const auto& [caption, reads] : captions) {
    SCOPED_TRACE(reads);
    const QChar letter = mnemonicOf(caption);
    ASSERT_FALSE(letter.isNull()) << caption.toStdString();
    EXPECT_FALSE(letters.contains(letter)) << caption.toStdString();
    letters << letter;
    EXPECT_EQ(QString(caption).remove(u'&').toStdString(), reads);
  }
}

class KeyboardTest : public MainWindowOnLineTest {
 protected:
  void SetUp() override {
    MainWindowOnLineTest::SetUp();
    form2 = std::make_unique<TForm2>(session.get());
    form3 = std::make_unique<TForm3>(session.get());
    form->setSecondaryWindows(form2.get(), form3.get());
  }

  void TearDown() override {
    form->setSecondaryWindows(nullptr, nullptr);
    form3.reset();
    form2.reset();
    MainWindowOnLineTest::TearDown();
  }

  static void activate(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }

  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;
};

TEST_F(KeyboardTest, EveryMenuAndButtonHasALetterOfItsOwn) {
  {
    SCOPED_TRACE("main window");
    expectOwnLetters({{form->Datei1->title(), "Datei"},
                      {form->Einstellungen1->title(), "Einstellungen"},
                      {form->RTCTest1->text(), "RTC Test"},
                      {form->Fuchsjagd1->text(), "Fuchsjagd"},
                      {form->Button1->text(), "Stellen"},
                      {form->Button3->text(), "Zeit holen"},
                      {form->Button4->text(), "Konf. holen"},
                      {form->Button2->text(), "Übertragen"}});
    expectOwnLetters({{form->Ende1->text(), "Ende"}});
    expectOwnLetters({{form->Schnittstelle1->text(), "Schnittstelle"}});
  }
  {
    SCOPED_TRACE("port dialog");
    expectOwnLetters({{form2->Button1->text(), "Ok"},
                      {form2->Button2->text(), "Abbrechen"},
                      {form2->Button3->text(), "Suchen"}});
  }
  {
    SCOPED_TRACE("RTC Test");
    expectOwnLetters({{form3->Button1->text(), "Stellen"},
                      {form3->Button2->text(), "Start"},
                      {form3->Button3->text(), "Stop"}});
  }
}

TEST_F(KeyboardTest, AltAndALetterOpensAMenuOrPressesAButton) {
  activate(form.get());
  QSignalSpy zeitHolen(form->Button3, &QPushButton::clicked);
  QTest::keyClick(form.get(), Qt::Key_Z, Qt::AltModifier);
  // A mnemonic shows the button pressed for a moment before it clicks.
  ASSERT_TRUE(waitUntil([&] { return zeitHolen.count() == 1; }));
  std::string sent;
  ASSERT_TRUE(waitUntil([&] {
    sent += line.readFor(std::chrono::milliseconds(10));
    return !sent.empty();
  }));
  EXPECT_EQ(sent, "A") << "the clock query";

  QTest::keyClick(form.get(), Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(waitUntil([&] { return form->Einstellungen1->isVisible(); }));
  QTest::keyClick(form->Einstellungen1, Qt::Key_S);
  ASSERT_TRUE(waitUntil([&] { return form2->isVisible(); }));

  // The dialog: Alt+A cancels, as "Abbrechen".
  activate(form2.get());
  QTest::keyClick(form2.get(), Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(waitUntil([&] { return !form2->isVisible(); }));

  activate(form.get());
  QTest::keyClick(form.get(), Qt::Key_R, Qt::AltModifier);
  ASSERT_TRUE(waitUntil([&] { return form3->isVisible(); }));
}

// Escape closes "RTC Test" as its caption's close button does: a polling that runs goes
// on while it is hidden.
TEST_F(KeyboardTest, EscapeClosesTheClockTestAndThePollingGoesOn) {
  activate(form3.get());
  QTest::keyClick(form3.get(), Qt::Key_T, Qt::AltModifier);
  ASSERT_TRUE(waitUntil([&] { return form3->Timer1->isActive(); })) << "Alt+T is Start";
  QTest::keyClick(form3.get(), Qt::Key_Escape);
  EXPECT_FALSE(form3->isVisible());
  EXPECT_TRUE(form3->Timer1->isActive());
}

}  // namespace
}  // namespace tamrelo::ui::test
