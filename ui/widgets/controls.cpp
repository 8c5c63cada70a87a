#include "controls.h"

#include "bevel_panel.h"
#include "spin_edit.h"
#include "ui/look/window_palette.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace tamrelo::ui {
namespace {

// A push button as low as the layout draws it (17 pixels for an 11-pixel face): its
// caption gets the whole height of the button. The style's margins would leave a line
// of the face too little room, and the style clips the caption to them: the dots of "Ü"
// and the descenders were cut off.
class CompactButton : public QPushButton {
 public:
  CompactButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    QStyleOptionButton caption = option;
    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    caption.rect = QRect(contents.left(), 0, contents.width(), height());
    painter.drawControl(QStyle::CE_PushButtonLabel, caption);
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(option);
      focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
      focus.backgroundColor = palette().button().color();
      painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
  }
};

}  // namespace

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& role,
                    const QRect& box) {
  auto* edit = place(new QLineEdit(text, parent), name, box);
  edit->setAccessibleName(role);
  return edit;
}

void dropInnerMargins(QLineEdit* edit) {
  edit->setTextMargins(0, 0, 0, 0);
  edit->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; }"));
  // A style sheet cuts the field off from its window's palette: it would take the
  // application's, which a dark theme makes dark. It takes the light one its window's is
  // made from instead, the Window colour its frame is drawn from included.
  edit->setPalette(lightPalette(QGuiApplication::palette()));
}

QComboBox* makeTextCombo(QWidget* parent, const char* name, const QString& role,
                         const QRect& box, const QStringList& items, const QString& text) {
  auto* combo = place(new QComboBox(parent), name, box);
  // Made editable through a field of its own, as setEditable() would make it, except that
  // setEditable() also builds a completer over the list and the list's popup at once,
  // which made a box cost three and a half times as much to create. A field that brings
  // a completer keeps it, and one without a model is cheap; the popup is built when it
  // is first opened.
  auto* field = new QLineEdit(combo);
  field->setCompleter(new QCompleter(field));
  field->setPalette(combo->palette());
  combo->setLineEdit(field);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->addItems(items);
  combo->setEditText(text);
  combo->setAccessibleName(role);
  nameInnerField(combo);
  return combo;
}

void nameInnerField(QComboBox* combo) {
  if (QLineEdit* field = combo->lineEdit()) field->setAccessibleName(combo->accessibleName());
}

TSpinEdit* makeSpin(QWidget* parent, const char* name, const QString& role, const QRect& box,
                    std::int32_t min, std::int32_t max, std::int32_t value) {
  auto* spin = place(new TSpinEdit(parent), name, box);
  spin->setRange(min, max);
  spin->setValue(value);
  spin->setAccessibleName(role);
  return spin;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& box) {
  auto* button = place(new CompactButton(text, parent), name, box);
  button->setAutoDefault(false);
  return button;
}

QFrame* makePanel(QWidget* parent, const char* name, const QRect& box) {
  return place(new BevelPanel(parent), name, box);
}

}  // namespace tamrelo::ui
