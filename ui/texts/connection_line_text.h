#pragma once

#include "session/connection_line.h"

#include <QString>

namespace tamrelo::ui {

// The connection line's text in three parts, so that a long port name can be shortened
// alone.
struct LineText {
  QString before;
  QString port;
  QString after;
  // A sentence without a port name: narrowed, not shortened, where it is too wide.
  bool narrowToFit = false;

  QString whole() const { return before + port + after; }
  bool operator==(const LineText&) const = default;
};

// What the line says after "no permission" on this platform: on Linux it names the
// group that grants access to serial devices.
QString noPermissionText();

// The sentence for the connection line's state, the first that applies: a frame that did
// not go ("Nicht gesendet: COM1 ist nicht offen"), the last read-back's result, a silent
// transmitter on an open port ("Keine Antwort vom Fuchs"), else the port's state ("COM1
// offen – Antwort 14:03:05", "COM1 nicht gefunden", ...), after "Kein Fuchs gefunden – "
// when the search before the start found none. `noPermission` follows the port name when
// access is denied.
LineText connectionLineText(const session::LineState& state,
                            const QString& noPermission = noPermissionText());

}  // namespace tamrelo::ui
