#pragma once

#include "ui/look/window_palette.h"

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace tamrelo::ui {

// A window with a single fixed border: caption with system menu, minimise and close
// buttons, no maximise, no resizing.
Qt::WindowFlags fixedWindowFlags();

// Gives a window of the program its light look on any theme: the palette windowPalette()
// makes of the application's, its background filled.
void setLightPalette(QWidget* window, WindowBackground background);

// Sets up a secondary window of the program: object name, caption, fixed client size,
// position on the screen, the window font and its light palette. Closing the main window
// ends the program even while such a window is open.
void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, WindowBackground background);

}  // namespace tamrelo::ui
