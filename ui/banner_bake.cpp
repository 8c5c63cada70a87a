// Build-time tool: draws the banner with makeBannerImage() and writes its pixels as a
// C++ array for banner_image_baked.cpp.
//
//   tamrelo_banner_bake OUTPUT.cpp

#include "look.h"

#include <QByteArray>
#include <QFile>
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
      "#include \"look.h\"\n\n"
      "#include <cstdint>\n\n"
      "namespace tamrelo::ui::detail {\n"
      "extern const std::uint32_t kBannerPixels[kBannerWidthPx * kBannerHeightPx];\n"
      "alignas(16) const std::uint32_t kBannerPixels[kBannerWidthPx * kBannerHeightPx] = {\n";
  constexpr int kWordsPerOutputLine = 8;
  int written = 0;
  for (int y = 0; y < banner.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(banner.constScanLine(y));
    for (int x = 0; x < banner.width(); ++x) {
      text += "0x" + QByteArray::number(row[x], 16);
      text += ++written % kWordsPerOutputLine == 0 ? ",\n" : ",";
    }
  }
  text += "};\n}  // namespace tamrelo::ui::detail\n";

  QFile out(QString::fromLocal8Bit(argv[1]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
      !out.flush()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(out.errorString()));
    return 1;
  }
  return 0;
}
