// Build-time tool: draws the banner with makeBannerImage() and writes its pixels as a
// C++ array for ui/look/banner_built.cpp.
//
//   tamrelo_banner_bake OUTPUT.cpp

#include "bake_output.h"
#include "ui/look/banner.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  // No display is needed, nor wanted: the picture must not depend on one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QImage drawn = tamrelo::ui::makeBannerImage();
  if (drawn.width() != tamrelo::ui::kBannerWidthPx ||
      drawn.height() != tamrelo::ui::kBannerHeightPx) {
    std::fprintf(stderr, "%s: the banner is not %d x %d pixels\n", argv[0],
                 tamrelo::ui::kBannerWidthPx, tamrelo::ui::kBannerHeightPx);
    return 1;
  }
  // Kept as 0xffRRGGBB words, the format a window's pixmap has, so that the pixmap can
  // share the program's read-only copy instead of converting it into one of its own.
  const QImage banner = drawn.convertToFormat(QImage::Format_RGB32);

  QByteArray text =
      "// Written by tamrelo_banner_bake from makeBannerImage(); do not edit.\n"
      "#include \"ui/look/banner.h\"\n\n"
      "#include <cstdint>\n\n"
      "namespace tamrelo::ui::detail {\n"
      "extern const std::uint32_t kBannerPixels[kBannerWidthPx * kBannerHeightPx];\n"
      "alignas(16) const std::uint32_t kBannerPixels[kBannerWidthPx * kBannerHeightPx] = {\n";
  text += tamrelo::bake::hexWords(banner);
  text += "};\n}  // namespace tamrelo::ui::detail\n";

  return tamrelo::bake::writeSource(argv[1], text) ? 0 : 1;
}
