#pragma once

#include "ui/texts/connection_line_text.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tamrelo::ui {

// Makes Label13, the main window's connection line, in the free strip at its bottom left.
QLabel* makeConnectionLabel(QWidget* clientArea);

// Shows `text` on the line; a port name too long for it is shortened in its middle, and
// the whole text is then the tooltip.
void showConnectionText(QLabel* label, const LineText& text);

// Makes a line of plain text in the window font at 11 px, left-aligned, as the
// connection line is.
QLabel* makeTextLine(QWidget* parent, const char* name, const QRect& box, const QString& role);
// Shows `text` on such a line, narrowed where it is too wide.
void showNarrowedText(QLabel* label, const QString& text);

}  // namespace tamrelo::ui
