#include "banner.h"

namespace tamrelo::ui {

// A cross build cannot run the baking tool: the banner is drawn at start-up instead.
QImage bannerImage() { return makeBannerImage(); }

}  // namespace tamrelo::ui
