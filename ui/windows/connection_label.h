#pragma once

#include "ui/texts/connection_line_text.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tamrelo::ui {

// Makes Label13, the main window's connection line, in the free strip at its bottom left.
QLabel* makeConnectionLabel(QWidget* clientArea);

// Shows `text` on the line, as much as fits (fittedLineText: the system's reason
// shortened first, the port's name last); the whole text is then the tooltip. A screen reader reads the whole text as the line's
// accessible name, and is told of each new one.
void showConnectionText(QLabel* label, const LineText& text);

// Makes a line of plain text in the window font at 11 px, left-aligned, as the
// connection line is; `role`, what the line is for, is its accessible description.
QLabel* makeTextLine(QWidget* parent, const char* name, const QRect& box, const QString& role);
// Shows `text` on such a line, narrowed where it is too wide, and read as showConnectionText
// has it read.
void showNarrowedText(QLabel* label, const QString& text);

}  // namespace tamrelo::ui
