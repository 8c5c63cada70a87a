#include "banner_image.h"

#include "look.h"

namespace tamrelo::ui {

namespace detail {
constexpr int kBannerBytesPerLine = kBannerWidthPx * 3;
// Written at build time by tamrelo_banner_bake from makeBannerImage(): RGB888, rows
// without padding (the width in bytes is a multiple of four, as QImage wants).
extern const unsigned char kBannerPixels[kBannerBytesPerLine * kBannerHeightPx];
static_assert(kBannerBytesPerLine % 4 == 0);
}  // namespace detail

QImage bannerImage() {
  return QImage(detail::kBannerPixels, kBannerWidthPx, kBannerHeightPx,
                detail::kBannerBytesPerLine, QImage::Format_RGB888);
}

}  // namespace tamrelo::ui
