#include "port_choice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace tamrelo::ui {
namespace {

// Room for the list's scroll bar and frame beside the longest entry.
constexpr int kPopupMarginPx = 24;
// Where an entry keeps its text as fillPortChoices made it.
constexpr int kBaseTextRole = Qt::UserRole + 1;

void fitPopupWidth(QComboBox* combo) {
  // The field keeps its width; the open list widens to show each entry in full.
  combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + kPopupMarginPx);
}

}  // namespace

void fillPortChoices(QComboBox* combo, const QStringList& fixedNames,
                     const std::vector<link::PortInfo>& ports) {
  combo->clear();
  QStringList names;
  for (const QString& name : fixedNames) {
    combo->addItem(name, name);
    combo->setItemData(combo->count() - 1, name, kBaseTextRole);
    names << name;
  }
  for (const link::PortInfo& port : ports) {
    if (names.contains(port.name)) continue;
    const QString text = link::portEntryText(port);
    combo->addItem(text, port.name);
    combo->setItemData(combo->count() - 1, text, kBaseTextRole);
    names << port.name;
  }
  fitPopupWidth(combo);
}

void putOnlyNamesIntoField(QComboBox* combo) {
  // The combo box has already put the entry's whole text into the field by now. Choosing
  // the entry that is current already changes no index, but still fills the field.
  const auto nameIntoField = [combo](int index) {
    const QString name = combo->itemData(index).toString();
    if (index >= 0 && !name.isEmpty()) combo->setEditText(name);
  };
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, nameIntoField);
  QObject::connect(combo, &QComboBox::activated, combo, nameIntoField);
}

QString portEntryBase(const QComboBox* combo, int index) {
  return combo->itemData(index, kBaseTextRole).toString();
}

void showPortEntry(QComboBox* combo, int index, const QString& text) {
  if (combo->itemText(index) == text) return;
  // The combo box writes a changed current entry into the field: what the user typed or
  // chose there stays, with the cursor where it was.
  QLineEdit* field = combo->lineEdit();
  const QString typed = field != nullptr ? field->text() : QString();
  const int cursor = field != nullptr ? field->cursorPosition() : 0;
  combo->setItemText(index, text);
  if (field != nullptr && field->text() != typed) {
    field->setText(typed);
    field->setCursorPosition(cursor);
  }
  fitPopupWidth(combo);
}

}  // namespace tamrelo::ui
