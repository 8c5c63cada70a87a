#pragma once

#include <QImage>

namespace tamrelo::ui {

inline constexpr int kBannerWidthPx = 556;
inline constexpr int kBannerHeightPx = 100;

// The banner of the main window: "Tamrelo" in dark blue at the left, a black-and-white
// fox at the right, on white; 24 bits per pixel. Draws it: costs the title's italic font
// files and the painting.
QImage makeBannerImage();

// The banner as the program shows it: makeBannerImage()'s picture, drawn once when the
// program was built and kept in the program (banner_built.cpp), so that starting it
// neither loads the fonts nor paints again. The image shares the program's read-only
// copy of the pixels. A cross build draws it at start-up (banner_runtime.cpp).
QImage bannerImage();

}  // namespace tamrelo::ui
