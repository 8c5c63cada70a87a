#include "banner.h"
#include "banner_pixels.h"

namespace tamrelo::ui {

QImage bannerImage(qreal devicePixelRatio) {
  constexpr double kPercent = 100.0;
  // The build drew the German banner; a translation's subtitle is drawn here.
  const bool builtLanguage = bannerSubtitle() == u"Fuchsjagd-Sender vorbereiten";
  for (const detail::BuiltBanner& built : detail::builtBanners()) {
    if (!builtLanguage) break;
    const qreal ratio = built.scalePercent / kPercent;
    if (!qFuzzyCompare(ratio, devicePixelRatio)) continue;
    QImage image(reinterpret_cast<const uchar*>(built.pixels), built.widthPx, built.heightPx,
                 built.widthPx * int{sizeof(std::uint32_t)}, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    return image;
  }
  // A ratio the build drew no banner for.
  return makeBannerImage(devicePixelRatio);
}

}  // namespace tamrelo::ui
