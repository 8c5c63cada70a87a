#include "banner.h"

#include <cstdint>

namespace tamrelo::ui {

namespace detail {
// Written at build time by tamrelo_banner_bake from makeBannerImage(): 0xffRRGGBB words,
// rows without padding.
extern const std::uint32_t kBannerPixels[kBannerWidthPx * kBannerHeightPx];
}  // namespace detail

QImage bannerImage() {
  return QImage(reinterpret_cast<const uchar*>(detail::kBannerPixels), kBannerWidthPx,
                kBannerHeightPx, kBannerWidthPx * int{sizeof(std::uint32_t)}, QImage::Format_RGB32);
}

}  // namespace tamrelo::ui
