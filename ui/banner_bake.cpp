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
  const QImage banner = tamrelo::ui::makeBannerImage();
  const qsizetype rowBytes = qsizetype{tamrelo::ui::kBannerWidthPx} * 3;
  if (banner.format() != QImage::Format_RGB888 || banner.width() != tamrelo::ui::kBannerWidthPx ||
      banner.height() != tamrelo::ui::kBannerHeightPx || banner.bytesPerLine() != rowBytes) {
    std::fprintf(stderr, "%s: the banner is not a %d x %d RGB888 picture without row padding\n",
                 argv[0], tamrelo::ui::kBannerWidthPx, tamrelo::ui::kBannerHeightPx);
    return 1;
  }

  QByteArray text =
      "// Written by tamrelo_banner_bake from makeBannerImage(); do not edit.\n"
      "#include \"look.h\"\n\n"
      "namespace tamrelo::ui::detail {\n"
      "extern const unsigned char kBannerPixels[kBannerWidthPx * 3 * kBannerHeightPx];\n"
      "const unsigned char kBannerPixels[kBannerWidthPx * 3 * kBannerHeightPx] = {\n";
  constexpr int kBytesPerOutputLine = 24;
  const qsizetype total = banner.sizeInBytes();
  const uchar* bytes = banner.constBits();
  for (qsizetype i = 0; i < total; ++i) {
    text += QByteArray::number(bytes[i]);
    text += (i + 1) % kBytesPerOutputLine == 0 ? ",\n" : ",";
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
