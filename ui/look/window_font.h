#pragma once

#include <QFont>

namespace tamrelo::ui {

// "MS Sans Serif" where the system has it, otherwise the platform's sans-serif face,
// at the given pixel size (the layout is in pixels, so the size is too).
QFont windowFont(int pixelSize);

}  // namespace tamrelo::ui
