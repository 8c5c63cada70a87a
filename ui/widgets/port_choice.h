#pragma once

#include "link/port_list.h"

#include <QStringList>

#include <vector>

class QComboBox;

namespace tamrelo::ui {

// Fills the port dialog's list: `fixedNames` first, then the system's `ports` not among
// them, each shown with its adapter where known. Every entry carries its port name.
void fillPortChoices(QComboBox* combo, const QStringList& fixedNames,
                     const std::vector<link::PortInfo>& ports);

// Choosing an entry puts only its port name into the field, not the adapter's words.
void putOnlyNamesIntoField(QComboBox* combo);

}  // namespace tamrelo::ui
