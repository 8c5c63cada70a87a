// Build-time tool: works out how far each caption of the three windows must be narrowed
// to show its whole text in the window font (fittingStretch), and writes the stretches,
// with what identifies the fonts they hold for, as C++ for the program.
//
//   tamrelo_caption_bake OUTPUT.cpp

#include "bake_output.h"
#include "ui/look/caption_fit.h"
#include "ui/look/caption_stretches.h"
#include "ui/look/captions.h"
#include "ui/look/window_font.h"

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
      "// Written by tamrelo_caption_bake from the captions in captions.h; do not edit.\n"
      "#include \"ui/look/caption_stretches.h\"\n\n"
      "#include <iterator>\n\n"
      "namespace tamrelo::ui::detail {\n\n"
      "extern const BuiltStretch kBuiltStretches[];\n"
      "extern const int kBuiltStretchCount;\n"
      "extern const BuiltFontProbe kBuiltFontProbe;\n\n"
      "const BuiltStretch kBuiltStretches[] = {\n";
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
  text += "};\n"
          "const int kBuiltStretchCount = int(std::size(kBuiltStretches));\n"
          "const BuiltFontProbe kBuiltFontProbe = {" +
          utf16Literal(probeFont.family()) + ", " + QByteArray::number(probeAdvance64(probeFont)) +
          "};\n\n"
          "}  // namespace tamrelo::ui::detail\n";

  return tamrelo::bake::writeSource(argv[1], text) ? 0 : 1;
}
