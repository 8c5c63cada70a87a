#pragma once

#include "session/connection_line.h"

class QLabel;
class QWidget;

namespace tamrelo::ui {

// Makes Label13, the main window's connection line, in the free strip at its bottom left.
QLabel* makeConnectionLabel(QWidget* clientArea);

// Shows `text` on the line; a port name too long for it is shortened in its middle, and
// the whole text is then the tooltip.
void showConnectionText(QLabel* label, const session::ConnectionLine::Text& text);

}  // namespace tamrelo::ui
