#pragma once

#include "session/connection_line.h"

#include <QString>

#include <functional>

namespace tamrelo::ui {

// The connection line's text in parts, so that where it is too long the system's reason
// is shortened first and the port's name last.
struct LineText {
  QString before;
  QString port;
  QString after;
  // A sentence without a port name: narrowed, not shortened, where it is too wide.
  bool narrowToFit = false;
  // The system's own words at the end ("Zugriff verweigert"), as long as they come.
  QString reason = {};

  QString whole() const { return before + port + after + reason; }
  bool operator==(const LineText&) const = default;
};

// What of `text` shows in `widthPx` pixels, `advance` giving a text's width: the whole
// where it fits; else the system's reason shortened at its end ("…"), every other word
// and the port's name whole; where even that does not fit, the reason goes (an "…"
// stands for it) and the port's name is shortened in its middle.
QString fittedLineText(const LineText& text, int widthPx,
                       const std::function<int(const QString&)>& advance);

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
