#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tamrelo::ui {

// A window with a single fixed border: caption with system menu, minimise and close
// buttons, no maximise, no resizing.
Qt::WindowFlags fixedWindowFlags();

// Sets up a secondary window of the program: object name, caption, fixed client size,
// position on the screen, the window font and a solid background. Closing the main
// window ends the program even while such a window is open.
void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, const QColor& background);

}  // namespace tamrelo::ui
