// Build-time tool: works out how far each caption of the three windows must be narrowed
// to show its whole text in the window font (fittingStretch), and writes the stretches,
// with what identifies the fonts they hold for, as C++ for the program.
//
//   tamrelo_label_bake OUTPUT.cpp

#include "bake_output.h"
#include "fitted_label.h"
#include "label_stretches.h"
#include "look.h"
#include "window_labels.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QSet>
#include <QString>

#include <cstdio>

namespace {

// A char16_t literal in ASCII: the source stays readable whatever the compiler's
// idea of the source encoding.
QByteArray utf16Literal(const QString& text) {
  QByteArray out = "u\"";
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    if (unit >= 0x20 && unit < 0x7f && unit != '"' && unit != '\\') {
      out += char(unit);
    } else {
      out += "\\u" + QByteArray::number(unit, 16).rightJustified(4, '0');
    }
  }
  return out + '"';
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tamrelo::ui;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  // The fonts, not a display, decide the stretches.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  const QFont probeFont = windowFont(kFontProbePx);
  QByteArray text =
      "// Written by tamrelo_label_bake from the captions in window_labels.h; do not edit.\n"
      "#include \"label_stretches.h\"\n\n"
      "namespace tamrelo::ui {\n\n"
      "namespace {\n\n"
      "const BakedStretch kStretches[] = {\n";
  QSet<QString> written;
  for (const Caption* caption : labels::kAll) {
    const QString captionText = QString::fromUtf16(caption->text);
    // The two colons of the start time are one entry.
    const QString key =
        QStringLiteral("%1 %2 ").arg(caption->fontPx).arg(caption->box.width()) + captionText;
    if (written.contains(key)) continue;
    written.insert(key);
    const int stretch =
        fittingStretch(windowFont(caption->fontPx), captionText, caption->box.width());
    text += "    {" + QByteArray::number(caption->fontPx) + ", " +
            QByteArray::number(caption->box.width()) + ", " + utf16Literal(captionText) + ", " +
            QByteArray::number(stretch) + "},\n";
  }
  text += "};\n\n"
          "}  // namespace\n\n"
          "std::span<const BakedStretch> bakedStretches() { return kStretches; }\n\n"
          "BakedFontProbe bakedFontProbe() {\n"
          "  return {" + utf16Literal(probeFont.family()) + ", " +
          QByteArray::number(probeAdvance64(probeFont)) + "};\n"
          "}\n\n"
          "}  // namespace tamrelo::ui\n";

  return tamrelo::bake::writeSource(argv[1], text) ? 0 : 1;
}
