#include "banner.h"

namespace tamrelo::ui {

// A cross build cannot run the baking tool: the banner is drawn at start-up instead.
QImage bannerImage(qreal devicePixelRatio) { return makeBannerImage(devicePixelRatio); }

}  // namespace tamrelo::ui
