#include "port_choice.h"

#include <QComboBox>

namespace tamrelo::ui {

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
}

void putOnlyNamesIntoField(QComboBox* combo) {
  // The combo box has already put the entry's whole text into the field by now.
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
    const QString name = combo->itemData(index).toString();
    if (index >= 0 && !name.isEmpty()) combo->setEditText(name);
  });
}

}  // namespace tamrelo::ui
