#pragma once

#include "search/port_search_plan.h"

#include <QString>

namespace tamrelo::ui {

// What a search for a transmitter found on a port, in a few words ("Fuchs antwortet",
// "keine Antwort", "belegt", "nicht gefunden", ...); empty while it is still asked.
QString portFindingText(search::PortFinding::Outcome outcome);

// A port's entry in a list with what the search found there:
// "<entry> – Fuchs antwortet"; the entry alone while it is still asked.
QString portEntryWithFinding(const QString& entry, search::PortFinding::Outcome outcome);

}  // namespace tamrelo::ui
