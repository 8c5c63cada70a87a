#pragma once

#include "protocol/text_error.h"

#include <QString>

namespace tamrelo::ui {

// What the error box says about a text that did not become a number:
// "'<text>' ist kein gültiger Integerwert" (the box adds the full stop) or
// "'<text>' liegt nicht im Bereich 0 bis 255.", in the language installed.
QString errorMessage(const protocol::TextError& error);

}  // namespace tamrelo::ui
