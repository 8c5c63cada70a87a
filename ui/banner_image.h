#pragma once

#include <QImage>

namespace tamrelo::ui {

// The banner as the program shows it: the picture makeBannerImage() (look.h) draws,
// drawn once when the program is built and kept in the program, so that starting it
// neither loads the title's italic font files nor paints the picture again. The image
// shares the program's read-only copy of the pixels.
QImage bannerImage();

}  // namespace tamrelo::ui
