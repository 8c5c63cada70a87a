/*
 * Compares the finished main window with tables of what it should look like, then goes through its
 * frame, fonts, input controls, tab order and menu. The fixture moves the session's port to a
 * pseudo-terminal before it makes the window, and the tests read the widgets off the form, by
 * member or by object name. The banner is checked in two steps: the kept picture against one drawn
 * on the spot, and what Image1 holds or paints against these, at 100 % and at other screen ratios.
 */
#include "ui/look/banner.h"
#include "ui/widgets/spin_edit.h"
#include "session/session.h"
#include "ui/windows/main_window.h"
#include "tests/support/line_end.h"

#include <QAbstractItemView>
#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tamrelo::ui {
namespace {

// Reads the text by trying one widget class after another. Panels and Memo1 match none of them and
// give a null QString, which Qt compares as equal to the "" in their rows.
QString textOf(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) return edit->text();
  // A button reads without the mark of its mnemonic.
  if (auto* button = qobject_cast<const QPushButton*>(w)) return QString(button->text()).remove(u'&');
  if (auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
  if (auto* spin = qobject_cast<const TSpinEdit*>(w)) return spin->text();
  return {};
}

struct ControlRow {
  const char* name;
  // Class name as Qt's meta-object spells it, so with the namespace for TSpinEdit; a subclass
  // passes as well.
  const char* kind;
  const char* parent;
  // In pixels, relative to the parent named above and not to the window.
  int left, top, width, height;
  // UTF-8, without the mnemonic's mark; nullptr leaves the text out of the comparison.
  const char* text;
};

// The main window as it must look right after start.
const std::vector<ControlRow> kControls = {
    {"Image1", "QLabel", "ClientArea", 16, 8, 556, 100, ""},
    {"Panel1", "QFrame", "ClientArea", 8, 120, 169, 57, ""},
    {"RealTimeClock", "QLabel", "Panel1", 32, 5, 94, 16, "RealTimeClock"},
    {"Edit8", "QLineEdit", "Panel1", 8, 28, 20, 21, "00"},
    {"Edit9", "QLineEdit", "Panel1", 40, 28, 20, 21, "00"},
    {"Edit10", "QLineEdit", "Panel1", 64, 28, 20, 21, "00"},
    {"Edit11", "QLineEdit", "Panel1", 88, 28, 20, 21, "00"},
    {"Button1", "QPushButton", "Panel1", 112, 29, 49, 17, "Stellen"},
    {"Panel7", "QFrame", "ClientArea", 184, 120, 121, 57, ""},
    {"Label11", "QLabel", "Panel7", 19, 5, 65, 16, "Systemzeit"},
    {"Edit2", "QLineEdit", "Panel7", 8, 28, 20, 21, "00"},
    {"Edit3", "QLineEdit", "Panel7", 40, 28, 20, 21, "00"},
    {"Edit4", "QLineEdit", "Panel7", 64, 28, 20, 21, "00"},
    {"Edit5", "QLineEdit", "Panel7", 88, 28, 20, 21, "00"},
    {"Panel4", "QFrame", "ClientArea", 312, 120, 273, 57, ""},
    {"Label4", "QLabel", "Panel4", 88, 5, 96, 16, "Startzeit / Datum"},
    {"Label5", "QLabel", "Panel4", 8, 29, 28, 16, "Tag:"},
    {"SpinEdit4", "tamrelo::ui::TSpinEdit", "Panel4", 40, 27, 41, 22, "1"},
    {"Label6", "QLabel", "Panel4", 96, 29, 25, 16, "Zeit:"},
    {"SpinEdit3", "tamrelo::ui::TSpinEdit", "Panel4", 128, 27, 41, 22, "15"},
    {"Label7", "QLabel", "Panel4", 168, 21, 6, 29, ":"},
    {"SpinEdit2", "tamrelo::ui::TSpinEdit", "Panel4", 176, 27, 41, 22, "0"},
    {"Label8", "QLabel", "Panel4", 216, 20, 6, 29, ":"},
    {"SpinEdit1", "tamrelo::ui::TSpinEdit", "Panel4", 224, 27, 41, 22, "0"},
    {"Panel2", "QFrame", "ClientArea", 16, 192, 105, 57, ""},
    {"Label1", "QLabel", "Panel2", 8, 5, 91, 16, "Fuchs Kennung"},
    {"ComboBox1", "QComboBox", "Panel2", 8, 28, 89, 21, "1"},
    {"Panel3", "QFrame", "ClientArea", 136, 192, 89, 57, ""},
    {"Label2", "QLabel", "Panel3", 8, 5, 60, 16, "Sendezeit"},
    {"ComboBox2", "QComboBox", "Panel3", 8, 28, 41, 21, "60"},
    {"Label3", "QLabel", "Panel3", 56, 29, 24, 16, "Sek"},
    {"Panel5", "QFrame", "ClientArea", 240, 192, 105, 57, ""},
    {"Label9", "QLabel", "Panel5", 16, 5, 75, 16, "Fuchsanzahl"},
    {"ComboBox3", "QComboBox", "Panel5", 8, 28, 89, 21, "5"},
    {"Panel6", "QFrame", "ClientArea", 360, 192, 105, 57, ""},
    {"Label10", "QLabel", "Panel6", 16, 5, 64, 16, "Durchläufe"},
    {"ComboBox4", "QComboBox", "Panel6", 8, 28, 89, 21, "100"},
    {"Button3", "QPushButton", "ClientArea", 488, 191, 73, 17, "Zeit holen"},
    {"Button4", "QPushButton", "ClientArea", 488, 208, 73, 17, "Konf. holen"},
    {"Button2", "QPushButton", "ClientArea", 488, 225, 73, 17, "Übertragen"},
    {"Label12", "QLabel", "ClientArea", 360, 256, 227, 13, nullptr},
    {"Memo1", "QPlainTextEdit", "ClientArea", 16, 296, 185, 89, ""},
};

// Unlike the frames tests this uses the session with its own clock and catches no error boxes,
// since no test here sends anything.
class MainWindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window opens its port at creation: a line of the test's own, not the machine's.
    session.setPortName(QString::fromStdString(line.slavePath()));
    form = std::make_unique<TForm1>(&session);
    form->show();
  }
  // The order of these three matters: members are destroyed in reverse, so the window goes before
  // the session it points to, and the session before the line its port is on.
  tamrelo::test::LineEnd line;
  session::Session session;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowLayoutTest, EveryControlHasItsKindParentGeometryAndText) {
  for (const ControlRow& row : kControls) {
    SCOPED_TRACE(row.name);
    // Searches the whole tree below the form, so a control is found even under the wrong parent;
    // the check of the parent's name then reports that.
    auto* w = form->findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(row.kind)) << w->metaObject()->className();
    ASSERT_NE(w->parentWidget(), nullptr);
    EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(row.parent));
    EXPECT_EQ(w->geometry(), QRect(row.left, row.top, row.width, row.height));
    if (row.text != nullptr) {
      EXPECT_EQ(textOf(w), QString::fromUtf8(row.text));
    }
  }
  // Label12's row has no text to compare with, so all that is asked is that it says something and
  // keeps to one line.
  EXPECT_FALSE(form->Label12->text().isEmpty());
  EXPECT_FALSE(form->Label12->text().contains(QLatin1Char('\n')));
}

TEST_F(MainWindowLayoutTest, WindowIsFixedBelowTheMenuWithMinimiseButNoMaximise) {
  EXPECT_EQ(form->windowTitle(), "Tamrelo");
  EXPECT_EQ(form->pos(), QPoint(609, 267));
  EXPECT_EQ(form->ClientArea->size(), QSize(590, 274));
  // QRect::bottom() is the last row inside the rectangle, hence the + 1: the client area starts
  // directly under the menu bar, without gap or overlap.
  EXPECT_EQ(form->ClientArea->y(), form->MainMenu1->geometry().bottom() + 1);
  // The menu bar's height depends on style and font, so the window's height is derived from where
  // the client area starts; only the 274 pixels below it are fixed.
  EXPECT_EQ(form->size(), QSize(590, form->ClientArea->y() + 274));
  // Equal minimum and maximum are what keep the user from resizing the window.
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  const Qt::WindowFlags flags = form->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form->palette().color(QPalette::Window), QColor(Qt::white));
  // Memo1 lies below the client area: it is there, but never seen.
  EXPECT_GE(form->Memo1->y(), form->ClientArea->height());
}

// Sizes are checked in pixels, not points, because the controls have fixed pixel geometry: text
// that grew with the screen's resolution would no longer fit them.
TEST_F(MainWindowLayoutTest, FontsKeepTheirPixelSizes) {
  EXPECT_EQ(form->font().pixelSize(), 11);
  EXPECT_EQ(form->Label12->font().pixelSize(), 11);
  for (QLabel* label : {form->RealTimeClock, form->Label1, form->Label2, form->Label3, form->Label4,
                        form->Label5, form->Label6, form->Label9, form->Label10, form->Label11}) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_EQ(label->font().pixelSize(), 13);
  }
  // These two are the colons between hour, minute and second, drawn larger than the other
  // captions.
  EXPECT_EQ(form->Label7->font().pixelSize(), 24);
  EXPECT_EQ(form->Label8->font().pixelSize(), 24);
}

TEST_F(MainWindowLayoutTest, ComboBoxesAreEditableWithTheirItems) {
  const QStringList oneToFive{"1", "2", "3", "4", "5"};
  const std::vector<std::pair<QComboBox*, QStringList>> combos{
      {form->ComboBox1, oneToFive},
      {form->ComboBox2, {"30", "60", "90", "120"}},
      {form->ComboBox3, oneToFive},
      {form->ComboBox4, {"10", "25", "50", "75", "100", "125", "150", "175", "200", "255"}}};
  for (const auto& [combo, items] : combos) {
    SCOPED_TRACE(combo->objectName().toStdString());
    EXPECT_TRUE(combo->isEditable());
    QStringList actual;
    for (int i = 0; i < combo->count(); ++i) actual << combo->itemText(i);
    EXPECT_EQ(actual, items);
    // Typed text stays text: not completed from the list, not added to it.
    EXPECT_EQ(combo->completer(), nullptr);
    // The line edit inside the combo box is asked as well as the box itself, since either could
    // complete what is typed.
    EXPECT_EQ(combo->lineEdit()->completer(), nullptr);
    EXPECT_FALSE(combo->lineEdit()->hasFrame());
    combo->lineEdit()->clear();
    // "1" begins several entries of ComboBox4, such as 10 and 100, so completion would show up as
    // a longer text.
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("1"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->currentText(), QStringLiteral("1"));
    // ComboBox2 and ComboBox4 have no entry "1". An editable QComboBox appends typed text on
    // Return by default, so their count would grow by one if that were left on.
    EXPECT_EQ(combo->count(), items.size());
    // The list still opens, with every item.
    combo->showPopup();
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(combo->view()->model()->rowCount(), items.size());
    combo->hidePopup();
  }
}

// The limits are those of a day of the month, an hour, a minute and a second. The frame's start
// bytes rely on them: a minute typed as 75 goes out as 59.
TEST_F(MainWindowLayoutTest, SpinEditsHaveTheirRanges) {
  const std::vector<std::tuple<TSpinEdit*, int, int>> spins{{form->SpinEdit4, 1, 31},
                                                            {form->SpinEdit3, 0, 23},
                                                            {form->SpinEdit2, 0, 59},
                                                            {form->SpinEdit1, 0, 59}};
  for (const auto& [spin, min, max] : spins) {
    SCOPED_TRACE(spin->objectName().toStdString());
    EXPECT_EQ(spin->minimum(), min);
    EXPECT_EQ(spin->maximum(), max);
  }
}

TEST_F(MainWindowLayoutTest, EveryInputControlHasAnAccessibleName) {
  // Goes through all descendants, so an input control added later without an accessible name fails
  // here without being listed anywhere.
  for (QWidget* w : form->ClientArea->findChildren<QWidget*>()) {
    if (qobject_cast<QLineEdit*>(w) == nullptr && qobject_cast<QComboBox*>(w) == nullptr &&
        qobject_cast<TSpinEdit*>(w) == nullptr && qobject_cast<QPlainTextEdit*>(w) == nullptr) {
      continue;
    }
    // Combo boxes and spin edits hold a QLineEdit of their own, which the search finds too. The
    // name belongs on the outer control.
    if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<TSpinEdit*>(w->parentWidget())) {
      continue;  // the edit inside a combo box or spin edit
    }
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_FALSE(w->accessibleName().isEmpty());
  }
  EXPECT_EQ(form->Edit4->accessibleName(), "Minute der Systemzeit");
  EXPECT_EQ(form->SpinEdit2->accessibleName(), "Minute der Startzeit");
}

// The named control that a widget in the focus chain belongs to (itself or an ancestor).
QString controlOf(QWidget* w, const QStringList& names) {
  // Focus may rest on an inner widget: the line edit inside SpinEdit2 is not in the list, so the
  // walk goes up one parent and returns "SpinEdit2". A widget with no listed ancestor gives an
  // empty string.
  for (; w != nullptr; w = w->parentWidget()) {
    if (names.contains(w->objectName())) return w->objectName();
  }
  return {};
}

TEST_F(MainWindowLayoutTest, TabOrderFollowsTheList) {
  const QStringList order{"ComboBox1", "ComboBox2", "Button1",   "Edit8",  "Edit9",     "Edit10",
                          "Edit11",    "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit1", "Button2",
                          "Button3",   "ComboBox3", "ComboBox4", "Edit2",  "Edit3",     "Edit4",
                          "Edit5",     "Button4",   "Memo1"};
  QStringList visited;
  QWidget* w = form->ComboBox1;
  // The focus chain is a ring, so the walk would never end by itself. It stops once as many names
  // are collected as expected, or after 500 steps if some control is not reachable by Tab.
  for (int guard = 0; guard < 500 && visited.size() < order.size(); ++guard) {
    const QString name = controlOf(w, order);
    // A combo box and its inner edit follow one another in the chain and give the same name, which
    // counts once. Widgets that Tab passes over are skipped, though they are in the chain as well.
    if (!name.isEmpty() && (visited.isEmpty() || visited.last() != name) &&
        (w->focusPolicy() & Qt::TabFocus)) {
      visited << name;
    }
    w = w->nextInFocusChain();
  }
  EXPECT_EQ(visited, order);
}

TEST_F(MainWindowLayoutTest, MenuHasFileSettingsClockTestAndHunt) {
  const QList<QAction*> top = form->MainMenu1->actions();
  ASSERT_EQ(top.size(), 4);
  EXPECT_EQ(top[0]->text(), "&Datei");
  EXPECT_EQ(top[0]->menu(), form->Datei1);
  EXPECT_EQ(top[1]->text(), "&Einstellungen");
  EXPECT_EQ(top[1]->menu(), form->Einstellungen1);
  EXPECT_EQ(top[2], form->RTCTest1);
  EXPECT_EQ(form->RTCTest1->text(), "&RTC Test");
  // No submenu: the item acts directly when chosen, as Fuchsjagd1 does.
  EXPECT_EQ(form->RTCTest1->menu(), nullptr);
  EXPECT_EQ(top[3], form->Fuchsjagd1);
  EXPECT_EQ(form->Fuchsjagd1->text(), "&Fuchsjagd");
  EXPECT_EQ(form->Fuchsjagd1->menu(), nullptr);
  // Compared as whole lists, so an extra entry in the menu fails as well as a missing one.
  EXPECT_EQ(form->Datei1->actions(), QList<QAction*>{form->Ende1});
  EXPECT_EQ(form->Ende1->text(), "&Ende");
  EXPECT_EQ(form->Einstellungen1->actions(), QList<QAction*>{form->Schnittstelle1});
  EXPECT_EQ(form->Schnittstelle1->text(), "&Schnittstelle");

  // Last in the test, because choosing "Ende" closes the window that the checks above read.
  form->Ende1->trigger();
  EXPECT_FALSE(form->isVisible());
}

TEST(BannerTest, IsA24BitPictureWithBlueTitleAndBlackAndWhiteFox) {
  const QImage banner = makeBannerImage();
  EXPECT_EQ(banner.format(), QImage::Format_RGB888);
  EXPECT_EQ(banner.depth(), 24);
  EXPECT_EQ(banner.size(), QSize(556, 100));
  EXPECT_EQ(banner.pixelColor(0, 0), QColor(Qt::white));

  constexpr int kFoxLeftPx = 340;  // the title lies left of this, the fox right of it
  int blue = 0;
  int coloured = 0;
  for (int y = 0; y < banner.height(); ++y) {
    for (int x = 0; x < banner.width(); ++x) {
      const QColor c = banner.pixelColor(x, y);
      if (x < kFoxLeftPx) {
        // White has red 255 and a grey has red equal to blue, so neither meets both conditions;
        // only clearly blue pixels count.
        blue += (c.blue() > 100 && c.red() < 80) ? 1 : 0;
      } else if (std::abs(c.red() - c.blue()) > 2 || std::abs(c.red() - c.green()) > 2) {
        ++coloured;  // the fox is black and white, anti-aliased into greys
      }
    }
  }
  EXPECT_GT(blue, 1000) << "the program's name in dark blue";
  EXPECT_EQ(coloured, 0) << "colour in the fox's half";
  // An empty white half would pass the colour check above, so dark pixels are counted too, to show
  // that something is drawn there.
  int black = 0;
  for (int y = 0; y < banner.height(); ++y) {
    for (int x = kFoxLeftPx; x < banner.width(); ++x) {
      black += banner.pixelColor(x, y).lightness() < 40 ? 1 : 0;
    }
  }
  EXPECT_GT(black, 1000) << "the fox";
}

// The banner is drawn when the program is built; what the window shows must still be
// exactly what makeBannerImage() draws here, with the fonts installed now.
TEST_F(MainWindowLayoutTest, ImageShowsTheBannerPixelForPixel) {
  const QImage drawn = makeBannerImage();
  const QImage kept = bannerImage();
  // Images of different formats never compare as equal, so the kept one is brought to the format
  // makeBannerImage() draws in.
  EXPECT_TRUE(kept.convertToFormat(QImage::Format_RGB888) == drawn)
      << "the banner kept in the program differs from the one drawn now";
  const QImage shown = form->Image1->pixmap().toImage();
  EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB888) == drawn)
      << "Image1 does not show the banner";
  // Where the kept pixels are already in the pixmap's format, the pixmap shares them
  // rather than holding a copy of its own (a quarter of a megabyte).
  if (kept.format() == shown.format()) {
    // The same address means shared pixels. constBits() is needed for this: bits() would detach a
    // shared image and give each its own copy.
    EXPECT_EQ(shown.constBits(), kept.constBits());
  }
}

// Kept for the usual ratios of scaled desktops and drawn at start for any other, the
// banner has the ratio's pixels and is what makeBannerImage() draws at that size here.
TEST(BannerTest, AtARatioHasItsPixelsAndIsTheDrawingAtThatSize) {
  struct Case {
    const char* name;
    qreal ratio;
    QSize pixels;
  };
  // The pixels are 556 x 100 times the ratio: at 1.25 that is 695 x 125, at 1.75 it is 973 x 175.
  // These ratios are exact in binary, so comparing them with EXPECT_EQ is sound.
  const Case cases[] = {
      {"125 %", 1.25, {695, 125}},
      {"150 %", 1.5, {834, 150}},
      {"200 %", 2.0, {1112, 200}},
      {"175 %, drawn at start", 1.75, {973, 175}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage kept = bannerImage(c.ratio);
    EXPECT_EQ(kept.size(), c.pixels);
    EXPECT_EQ(kept.devicePixelRatio(), c.ratio);
    // Divided by its ratio, each picture must come back to the banner's layout size, 695 / 1.25 =
    // 556, or the label would show it too large or too small.
    EXPECT_EQ(kept.deviceIndependentSize(), QSizeF(kBannerWidthPx, kBannerHeightPx));
    const QImage drawn = makeBannerImage(c.ratio);
    EXPECT_TRUE(kept.convertToFormat(QImage::Format_RGB888) == drawn)
        << "differs from the banner drawn at that size now";
  }
}

// On a scaled screen the label paints the banner made for the screen's ratio, pixel for
// pixel, not the 100 % banner enlarged. ctest runs this at 100 % and, as
// tamrelo_ui_banner_at_*, on screens scaled to 125, 150, 175 and 200 %. (The banner is
// not drawn afresh to compare: with the screen scaled, Qt hints text differently.)
TEST_F(MainWindowLayoutTest, ImagePaintsTheBannerAtTheScreensRatio) {
  const qreal ratio = form->Image1->devicePixelRatioF();
  // Set only in the runs on a scaled screen; there it guards against a run that silently stayed at
  // 100 % and so proved nothing about scaling.
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
    EXPECT_EQ(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
  }
  // grab() renders the label as the screen would, in device pixels, so at 125 % the result is 695
  // pixels wide.
  const QImage painted = form->Image1->grab().toImage();
  const QImage banner = bannerImage(ratio);
  EXPECT_EQ(banner.devicePixelRatio(), ratio);
  EXPECT_EQ(painted.size(), banner.size());
  // The size alone would also match a 100 % banner stretched to fit; the pixels would not.
  EXPECT_TRUE(painted.convertToFormat(QImage::Format_RGB888) ==
              banner.convertToFormat(QImage::Format_RGB888));
}

}  // namespace
}  // namespace tamrelo::ui
