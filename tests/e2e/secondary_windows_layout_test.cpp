#include "program_fixture.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tamrelo::e2e {
namespace {

struct Placement {
  const char* name;
  QRect geometry;
  const char* text;  // nullptr: not checked
};

QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  // A button reads without the mark of its mnemonic.
  if (auto* button = qobject_cast<QPushButton*>(w)) return QString(button->text()).remove(u'&');
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* box = qobject_cast<QComboBox*>(w)) return box->currentText();
  return {};
}

void expectPlacements(QWidget* window, std::initializer_list<Placement> rows) {
  for (const Placement& row : rows) {
    SCOPED_TRACE(row.name);
    auto* w = window->findChild<QWidget*>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->geometry(), row.geometry);
    if (row.text != nullptr) {
      EXPECT_EQ(textOf(w), QString::fromUtf8(row.text));
    }
  }
}

// Walks the focus chain as the Tab key does and names the listed controls it meets; a
// combo box's own line edit counts as the combo box.
void expectTabOrder(std::initializer_list<QWidget*> chain) {
  const std::vector<QWidget*> order(chain);
  auto listed = [&](QWidget* w) -> QWidget* {
    for (; w != nullptr; w = w->parentWidget()) {
      if (std::find(order.begin(), order.end(), w) != order.end()) return w;
    }
    return nullptr;
  };
  std::vector<QWidget*> visited;
  QWidget* w = order.front();
  for (int guard = 0; guard < 200 && visited.size() < order.size(); ++guard, w = w->nextInFocusChain()) {
    QWidget* control = listed(w);
    if (control == nullptr || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (visited.empty() || visited.back() != control) visited.push_back(control);
  }
  EXPECT_EQ(visited, order);
}

void expectFixedWindow(QWidget* window, const char* caption, QSize client, QPoint position) {
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8(caption));
  EXPECT_EQ(window->size(), client);
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
  EXPECT_EQ(window->pos(), position);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window->isVisible()) << "created hidden";
}

using SecondaryWindowsTest = ProgramTest;

TEST_F(SecondaryWindowsTest, PortDialogLayout) {
  // "Suchen" grows the dialog by a row of its own at its bottom, 99 to 132 pixels.
  expectFixedWindow(form2(), "Schnittstelle", {158, 132}, {337, 206});
  expectPlacements(form2(), {
                                {"Label1", {8, 8, 120, 16}, "Serielle Schnittstelle"},
                                {"ComboBox1", {8, 32, 145, 21}, nullptr},
                                {"Button1", {8, 64, 65, 25}, "Ok"},
                                {"Button2", {88, 64, 65, 25}, "Abbrechen"},
                                {"Button3", {8, 97, 145, 25}, "Suchen"},
                            });
  EXPECT_TRUE(form2()->ComboBox1->isEditable());
  expectTabOrder({form2()->ComboBox1, form2()->Button1, form2()->Button2, form2()->Button3});
}

TEST_F(SecondaryWindowsTest, ClockTestWindowLayout) {
  // The measurement line below the rows grows the window by 20 pixels at its bottom.
  expectFixedWindow(form3(), "RTC Test", {251, 106}, {527, 271});
  expectPlacements(form3(), {
                                {"Button1", {8, 8, 75, 17}, "Stellen"},
                                {"Button2", {88, 8, 75, 17}, "Start"},
                                {"Button3", {168, 8, 75, 17}, "Stop"},
                                {"Label2", {24, 40, 55, 13}, "System Zeit"},
                                {"Edit1", {104, 36, 20, 21}, "00"},
                                {"Edit2", {144, 36, 20, 21}, "00"},
                                {"Edit3", {176, 36, 20, 21}, "00"},
                                {"Edit4", {208, 36, 20, 21}, "00"},
                                {"Label1", {16, 64, 78, 13}, "Real Time Clock"},
                                {"Edit5", {104, 60, 20, 21}, "00"},
                                {"Edit6", {144, 60, 20, 21}, "00"},
                                {"Edit7", {176, 60, 20, 21}, "00"},
                                {"Edit8", {208, 60, 20, 21}, "00"},
                                {"Label3", {8, 88, 235, 13}, ""},
                            });
  EXPECT_EQ(form3()->Label3->accessibleDescription(), "Messung");
  EXPECT_EQ(form3()->Label3->font().pixelSize(), 11);
  EXPECT_TRUE(form3()->Label3->alignment() & Qt::AlignLeft);
  expectTabOrder({form3()->Button1, form3()->Button2, form3()->Button3, form3()->Edit8,
                  form3()->Edit1, form3()->Edit2, form3()->Edit3, form3()->Edit4, form3()->Edit5,
                  form3()->Edit6, form3()->Edit7});
}

// Every label of the three windows shows its whole text: in the font it is drawn with
// (a face wider than the layout was drawn for is narrowed), the text is no wider than
// its box, and no stroke reaches past its right edge.
TEST_F(SecondaryWindowsTest, EveryLabelShowsItsWholeText) {
  int labels = 0;
  for (QWidget* window : {static_cast<QWidget*>(form1()), static_cast<QWidget*>(form2()),
                          static_cast<QWidget*>(form3())}) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;  // the banner picture
      SCOPED_TRACE((window->objectName() + '.' + label->objectName() + " \"" + label->text() + '"')
                       .toStdString());
      ++labels;
      const QFontMetrics metrics(label->font());
      const QRect box = label->contentsRect();
      EXPECT_LE(metrics.horizontalAdvance(label->text()), box.width());
      EXPECT_LE(metrics.tightBoundingRect(label->text()).right(), box.width() - 1);
    }
  }
  // Fourteen in the main window (the connection line among them), one in the port
  // dialog, two in the clock test window.
  EXPECT_EQ(labels, 17);
}

}  // namespace
}  // namespace tamrelo::e2e
