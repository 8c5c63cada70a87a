#include "port_choice.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace tamrelo::ui {
namespace {

// Room for the list's scroll bar and frame beside the longest entry.
constexpr int kPopupMarginPx = 24;

}  // namespace

void fillPortChoices(QComboBox* combo, const QStringList& fixedNames,
                     const std::vector<link::PortInfo>& ports) {
  combo->clear();
  QStringList names;
  for (const QString& name : fixedNames) {
    combo->addItem(name, name);
    names << name;
  }
  for (const link::PortInfo& port : ports) {
    if (names.contains(port.name)) continue;
    combo->addItem(link::portEntryText(port), port.name);
    names << port.name;
  }
  // The field keeps its width; the open list widens to show each adapter in full.
  combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + kPopupMarginPx);
}

void putOnlyNamesIntoField(QComboBox* combo) {
  // The combo box has already put the entry's whole text into the field by now.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
    const QString name = combo->itemData(index).toString();
    if (index >= 0 && !name.isEmpty()) combo->setEditText(name);
  });
}

}  // namespace tamrelo::ui
