#pragma once

#include <QImage>
#include <QString>

namespace tamrelo::ui {

inline constexpr int kBannerWidthPx = 556;
inline constexpr int kBannerHeightPx = 100;

// The banner of the main window: "Tamrelo" in dark blue at the left, a black-and-white
// fox at the right, on white; 24 bits per pixel. Draws it: costs the title's italic font
// files and the painting.
//
// Drawn for a screen of `devicePixelRatio` device pixels per pixel, so that a scaled
// desktop shows it sharp: kBannerWidthPx x kBannerHeightPx times the ratio (rounded up),
// the ratio its device pixel ratio. At 1 it is the banner as it always was.
QImage makeBannerImage(qreal devicePixelRatio = 1.0);

// The line below the title, in the language of the translation loaded.
QString bannerSubtitle();

// The banner as the program shows it: makeBannerImage()'s picture, drawn in German when
// the program was built at the usual ratios (TAMRELO_BANNER_SCALES_PERCENT in
// CMakeLists.txt) and kept in the program (banner_built.cpp), so that starting it neither
// loads the fonts nor paints again; in another language or at any other ratio drawn
// when asked for. At ratio 1 the image
// shares the program's read-only copy of the pixels; at another, Qt copies them to give
// them their ratio. A cross build draws it at start-up (banner_runtime.cpp).
QImage bannerImage(qreal devicePixelRatio = 1.0);

}  // namespace tamrelo::ui
