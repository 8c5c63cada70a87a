#pragma once

#include "session/results.h"

#include <QString>

namespace tamrelo::ui {

// What the connection line says once the transmitter has been asked back what it holds.

// "Konfiguration übertragen und geprüft"; else the first field that differs, with what
// the transmitter holds and what was sent, and how many more differ ("Fuchs hält andere
// Werte: Sendezeit 60 statt 90 (und 2 weitere)"); or "Konfiguration nicht bestätigt:
// keine Antwort vom Fuchs".
QString checkText(const session::ConfigurationCheck& check);

// "Uhr gestellt und geprüft"; else how many whole seconds the transmitter is ahead
// ("Fuchs-Uhr weicht um 5 s ab – geht vor") or behind ("– geht nach"); or why it was not
// confirmed ("Uhr nicht bestätigt: Antwort unlesbar", "…: keine Antwort vom Fuchs").
QString checkText(const session::ClockCheck& check);

// The name of a configuration field as the read-back's sentence names it ("Sendezeit").
QString fieldName(session::ConfigurationField field);

}  // namespace tamrelo::ui
