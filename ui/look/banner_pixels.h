#pragma once

#include <cstdint>
#include <span>

namespace tamrelo::ui::detail {

// The banner at one ratio, drawn when the program was built: 0xffRRGGBB words, rows
// without padding.
struct BuiltBanner {
  int scalePercent;  // the device pixel ratio, in percent
  int widthPx;
  int heightPx;
  const std::uint32_t* pixels;
};

// Written at build time by tamrelo_banner_bake from makeBannerImage().
std::span<const BuiltBanner> builtBanners();

}  // namespace tamrelo::ui::detail
