#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tamrelo::ui {

class TSpinEdit;

// The windows place every control at a fixed pixel box and give it the name the rest of
// the program and the tests find it by.
template <typename Widget>
Widget* place(Widget* widget, const char* name, const QRect& box) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setGeometry(box);
  return widget;
}

// A field with an accessible name, since a screen reader has no caption to read for it.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& role,
                    const QRect& box);

// Two digits must fit into a field 20 pixels wide: the style's inner margins go. The
// field keeps the light look of the windows on any theme.
void dropInnerMargins(QLineEdit* edit);

// A box whose text is typed or picked from `items`; typed text stays text: it is neither
// added to the list nor completed from it.
QComboBox* makeTextCombo(QWidget* parent, const char* name, const QString& role,
                         const QRect& box, const QStringList& items, const QString& text);

// The field inside an editable box shares the box's keyboard focus, and a screen reader
// may land on it: it gets the box's accessible name (set that first).
void nameInnerField(QComboBox* combo);

TSpinEdit* makeSpin(QWidget* parent, const char* name, const QString& role, const QRect& box,
                    std::int32_t min, std::int32_t max, std::int32_t value);

// A button that Enter in a field never presses.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& box);

// A lowered panel that groups a caption with its fields.
QFrame* makePanel(QWidget* parent, const char* name, const QRect& box);

}  // namespace tamrelo::ui
