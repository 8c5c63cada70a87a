// Build-time tool: decodes the window icon's PNGs and writes their pixels as C++ for
// app/app_icon_built.cpp, so that starting the program decodes no PNG.
//
//   tamrelo_icon_bake OUTPUT.cpp ICON.png...     (each a square of its own size)

#include "bake_output.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp ICON.png...\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  QByteArray arrays;
  QByteArray table = "const BuiltIcon kIcons[] = {\n";
  for (int i = 2; i < argc; ++i) {
    QImageReader reader(QString::fromLocal8Bit(argv[i]), "png");
    reader.setAutoDetectImageFormat(false);
    // Premultiplied, the format a pixmap with transparency has, so that the window's
    // pixmaps share the program's read-only pixels.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
      std::fprintf(stderr, "%s: %s: not a square PNG: %s\n", argv[0], argv[i],
                   qPrintable(reader.errorString()));
      return 1;
    }
    const QByteArray size = QByteArray::number(image.width());
    arrays += "alignas(16) const std::uint32_t kIcon" + size + "[" + size + " * " + size + "] = {\n";
    arrays += tamrelo::bake::hexWords(image);
    arrays += "};\n\n";
    table += "    {" + size + ", kIcon" + size + "},\n";
  }
  table += "};\n";

  const QByteArray text =
      "// Written by tamrelo_icon_bake from the window icon's PNGs; do not edit.\n"
      "#include \"app/app_icon_pixels.h\"\n\n"
      "namespace tamrelo::app {\n\n"
      "namespace {\n\n" +
      arrays + table +
      "\n}  // namespace\n\n"
      "std::span<const BuiltIcon> builtIcons() { return kIcons; }\n\n"
      "}  // namespace tamrelo::app\n";
  return tamrelo::bake::writeSource(argv[1], text) ? 0 : 1;
}
