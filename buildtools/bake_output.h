#pragma once

// Shared by the build-time tools that turn pictures and measurements into C++ source
// the program carries (banner_bake.cpp, caption_bake.cpp, icon_bake.cpp).

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

namespace tamrelo::bake {

// The pixels of a 32-bit image, row after row, as C++ hex words, each followed by a
// comma, a few to a line.
inline QByteArray hexWords(const QImage& image) {
  constexpr int kWordsPerOutputLine = 8;
  QByteArray out;
  int written = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      out += "0x" + QByteArray::number(row[x], 16);
      out += ++written % kWordsPerOutputLine == 0 ? ",\n" : ",";
    }
  }
  return out;
}

// Writes `text` to the file `path`. Where that fails it says why and returns false, so
// that the build stops rather than compile a stale or half-written source. A file that
// already holds `text` is left untouched, so that the build does not compile it again
// (a large one: the banner at every ratio) when a tool's own code changed but not what
// it makes.
inline bool writeSource(const char* path, const QByteArray& text) {
  QFile out(QString::fromLocal8Bit(path));
  if (out.open(QIODevice::ReadOnly) && out.readAll() == text) return true;
  out.close();
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
      !out.flush()) {
    std::fprintf(stderr, "%s: %s\n", path, qPrintable(out.errorString()));
    return false;
  }
  return true;
}

}  // namespace tamrelo::bake
