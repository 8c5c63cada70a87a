// The three windows keep their white look with dark text whatever the desktop's theme:
// every caption and control has dark text that reads at 4.5:1 at least against what is
// behind it.
#include "session/session.h"
#include "ui/look/window_palette.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"
#include "tests/support/line_end.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamrelo::ui {
namespace {

// What a control draws its text with, and on.
enum class Kind {
  Caption,  // WindowText on whatever is painted behind the label
  Field,    // Text on Base
  Box,      // its field, and the list it opens
  Spin,     // its field
  Button,   // ButtonText on Button
  MenuBar,  // the menu titles: ButtonText on the bar's Window
};

struct Controls {
  const char* window;
  Kind kind;
  std::vector<const char*> names;
};

const std::vector<Controls> kControls = {
    {"Form1", Kind::MenuBar, {"MainMenu1"}},
    {"Form1",
     Kind::Caption,
     {"RealTimeClock", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
      "Label8", "Label9", "Label10", "Label11", "Label12", "Label13"}},
    {"Form1", Kind::Field, {"Edit2", "Edit3", "Edit4", "Edit5", "Edit8", "Edit9", "Edit10", "Edit11"}},
    {"Form1", Kind::Spin, {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"}},
    {"Form1", Kind::Box, {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4"}},
    {"Form1", Kind::Button, {"Button1", "Button2", "Button3", "Button4"}},
    {"Form2", Kind::Caption, {"Label1"}},
    {"Form2", Kind::Box, {"ComboBox1"}},
    {"Form2", Kind::Button, {"Button1", "Button2"}},
    {"Form3", Kind::Caption, {"Label1", "Label2"}},
    {"Form3",
     Kind::Field,
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"}},
    {"Form3", Kind::Button, {"Button1", "Button2", "Button3"}},
};

// The colour painted behind a widget that paints no background of its own.
QColor colourBehind(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget()) {
    if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
  }
  return QApplication::palette().color(QPalette::Window);
}

struct TextOn {
  const char* what;
  QColor text, behind;
};

std::vector<TextOn> textsOf(QWidget* w, Kind kind) {
  const auto on = [](const char* what, const QWidget* owner, QPalette::ColorRole text,
                     QPalette::ColorRole behind) {
    return TextOn{what, owner->palette().color(text), owner->palette().color(behind)};
  };
  switch (kind) {
    case Kind::Caption:
      return {{"caption", w->palette().color(QPalette::WindowText), colourBehind(w)}};
    case Kind::Field:
      return {on("field", w, QPalette::Text, QPalette::Base)};
    case Kind::Spin:
      return {on("field", w->findChild<QLineEdit*>(), QPalette::Text, QPalette::Base)};
    case Kind::Box: {
      auto* box = qobject_cast<QComboBox*>(w);
      return {on("field", box->lineEdit(), QPalette::Text, QPalette::Base),
              on("list", box->view(), QPalette::Text, QPalette::Base)};
    }
    case Kind::Button:
      return {on("button", w, QPalette::ButtonText, QPalette::Button)};
    case Kind::MenuBar:
      return {on("menu titles", w, QPalette::ButtonText, QPalette::Window)};
  }
  return {};
}

// What a dark theme hands the program: light text on dark grey.
QPalette darkTheme() { return QPalette(QColor(0x35, 0x35, 0x35)); }

// A high-contrast dark theme: yellow text on black.
QPalette yellowOnBlack() {
  QPalette palette(Qt::black);
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
    palette.setColor(role, Qt::yellow);
  }
  return palette;
}

// Some platform themes give kinds of controls palettes of their own, each taking
// precedence over the application's.
const char* const kControlKinds[] = {"QAbstractButton", "QLabel",    "QMenuBar",
                                     "QLineEdit",       "QComboBox", "QAbstractItemView",
                                     "QMenu",           "QAbstractSpinBox"};

struct Theme {
  const char* name;
  QPalette palette;
  bool perKind;       // also as each kind of control's palette
  bool whileShowing;  // the theme changes while the windows are open
};

class WindowsOnAnyThemeTest : public ::testing::Test {
 protected:
  void SetUp() override { startPalette_ = QApplication::palette(); }
  void TearDown() override { setTheme(startPalette_, perKindSet_); }

  // Qt cannot take a kind's palette back, only replace it: once set, each theme after
  // sets them all.
  void setTheme(const QPalette& palette, bool perKind) {
    QApplication::setPalette(palette);
    perKindSet_ = perKindSet_ || perKind;
    if (!perKindSet_) return;
    for (const char* kind : kControlKinds) QApplication::setPalette(palette, kind);
  }

  QPalette startPalette_;
  bool perKindSet_ = false;
};

TEST_F(WindowsOnAnyThemeTest, EveryTextReadsOnItsWhiteWindow) {
  const std::vector<Theme> themes = {
      {"the light theme the tests start with", QApplication::palette(), false, false},
      {"dark", darkTheme(), false, false},
      {"high contrast, yellow on black", yellowOnBlack(), false, false},
      {"dark, with a palette for each kind of control", darkTheme(), true, false},
      {"turned dark while the windows are open", darkTheme(), true, true},
  };
  for (const Theme& theme : themes) {
    SCOPED_TRACE(theme.name);
    if (!theme.whileShowing) setTheme(theme.palette, theme.perKind);
    session::Session session;
    // The main window opens its port at creation: a line of the test's own.
    const tamrelo::test::LineEnd line;
    session.setPortName(QString::fromStdString(line.slavePath()));
    TForm1 form1(&session);
    TForm2 form2(&session);
    TForm3 form3(&session);
    const std::vector<QWidget*> windows{&form1, &form2, &form3};
    for (QWidget* window : windows) window->show();
    if (theme.whileShowing) setTheme(theme.palette, theme.perKind);
    QApplication::processEvents();

    for (QWidget* window : windows) {
      SCOPED_TRACE(window->objectName().toStdString());
      EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
      for (const Controls& row : kControls) {
        if (window->objectName() != QLatin1String(row.window)) continue;
        for (const char* name : row.names) {
          SCOPED_TRACE(name);
          auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
          ASSERT_NE(w, nullptr);
          for (const TextOn& t : textsOf(w, row.kind)) {
            const double contrast = contrastRatio(t.text, t.behind);
            const std::string colours =
                t.text.name().toStdString() + " on " + t.behind.name().toStdString();
            EXPECT_GE(contrast, kMinimumTextContrast) << t.what << ": " << colours;
            // Light text could read as well, but on a dark field inside the white window.
            EXPECT_LT(relativeLuminance(t.text), relativeLuminance(t.behind))
                << t.what << " not dark on light: " << colours;
          }
        }
      }
    }
    setTheme(startPalette_, false);
  }
}

}  // namespace
}  // namespace tamrelo::ui
