// Build-time tool: draws the banner with makeBannerImage() at each device pixel ratio
// given, in percent, and writes their pixels as C++ arrays for ui/look/banner_built.cpp.
//
//   tamrelo_banner_bake OUTPUT.cpp PERCENT...

#include "bake_output.h"
#include "ui/look/banner.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtMath>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp PERCENT...\n", argv[0]);
    return 2;
  }
  // No display is needed, nor wanted: the picture must not depend on one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  constexpr double kPercent = 100.0;
  QByteArray arrays;
  QByteArray table = "const BuiltBanner kBanners[] = {\n";
  for (int i = 2; i < argc; ++i) {
    const int percent = std::atoi(argv[i]);
    const qreal ratio = percent / kPercent;
    const QImage drawn = tamrelo::ui::makeBannerImage(ratio);
    const int width = qCeil(tamrelo::ui::kBannerWidthPx * ratio);
    const int height = qCeil(tamrelo::ui::kBannerHeightPx * ratio);
    if (percent <= 0 || drawn.width() != width || drawn.height() != height) {
      std::fprintf(stderr, "%s: the banner at %s %% is not %d x %d pixels\n", argv[0], argv[i],
                   width, height);
      return 1;
    }
    // Kept as 0xffRRGGBB words, the format a window's pixmap has, so that the pixmap can
    // share the program's read-only copy instead of converting it into one of its own.
    const QImage banner = drawn.convertToFormat(QImage::Format_RGB32);
    const QByteArray name = "kPixels" + QByteArray::number(percent);
    const QByteArray w = QByteArray::number(width);
    const QByteArray h = QByteArray::number(height);
    arrays += "alignas(16) const std::uint32_t " + name + "[" + w + " * " + h + "] = {\n";
    arrays += tamrelo::bake::hexWords(banner);
    arrays += "};\n\n";
    table += "    {" + QByteArray::number(percent) + ", " + w + ", " + h + ", " + name + "},\n";
  }
  table += "};\n";

  const QByteArray text =
      "// Written by tamrelo_banner_bake from makeBannerImage(); do not edit.\n"
      "#include \"ui/look/banner_pixels.h\"\n\n"
      "namespace tamrelo::ui::detail {\n\n"
      "namespace {\n\n" +
      arrays + table +
      "\n}  // namespace\n\n"
      "std::span<const BuiltBanner> builtBanners() { return kBanners; }\n\n"
      "}  // namespace tamrelo::ui::detail\n";
  return tamrelo::bake::writeSource(argv[1], text) ? 0 : 1;
}
