#pragma once

#include "ui/look/window_palette.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

namespace tamrelo::ui {

// A window with a single fixed border: caption with system menu, minimise and close
// buttons, no maximise, no resizing.
Qt::WindowFlags fixedWindowFlags();

// Gives a window of the program its light look on any theme: the palette windowPalette()
// makes of the application's, its background filled.
void setLightPalette(QWidget* window, WindowBackground background);

// Sets up a secondary window of the program: object name, caption, fixed client size,
// position on the screen (kept wholly on it, keepWhollyOnScreen), the window font and its
// light palette. Closing the main window ends the program even while such a window is
// open.
void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, WindowBackground background);

// The place a window was moved to, kept where the screen allows: when the window is first
// shown, it moves just enough to lie wholly inside the available area of its screen
// (keptInside), where that place would put it partly outside (a small screen, a large
// scale).
void keepWhollyOnScreen(QWidget* window);

// When `window` is first shown, it opens beside the window `opener` gives at that moment
// (besideOpener), wholly inside the available area of that window's screen and no larger
// than it; without an opener, in the middle of its own screen's area.
void openBesideOnFirstShow(QWidget* window, std::function<const QWidget*()> opener);

}  // namespace tamrelo::ui
