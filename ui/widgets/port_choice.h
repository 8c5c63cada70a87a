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

// The entry at `index` as fillPortChoices made it (its name and adapter), without what
// has been shown after it since.
QString portEntryBase(const QComboBox* combo, int index);
// Shows `text` for the entry at `index`; the field keeps what it holds, and the open
// list widens to show the new text in full.
void showPortEntry(QComboBox* combo, int index, const QString& text);

}  // namespace tamrelo::ui
