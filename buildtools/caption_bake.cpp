// Build-time tool: works out how far each caption of the three windows must be narrowed
// to show its whole text in the window font (fittingStretch), in German and in the
// language of each translation file given, and writes the stretches, with what
// identifies the fonts they hold for, as C++ for the program.
//
//   tamrelo_caption_bake OUTPUT.cpp [TRANSLATION.ts...]

#include "bake_output.h"
#include "ui/look/caption_fit.h"
#include "ui/look/caption_stretches.h"
#include "ui/look/captions.h"
#include "ui/look/window_font.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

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

// The translations of the captions in a translation file, source text to translation;
// false, with a message, when the file cannot be read.
bool readCaptionTranslations(const char* path, QHash<QString, QString>& out) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s: %s\n", path, qPrintable(file.errorString()));
    return false;
  }
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation" && context == u"Caption") {
      out.insert(source, xml.readElementText());
    }
  }
  if (xml.hasError()) {
    std::fprintf(stderr, "%s: %s\n", path, qPrintable(xml.errorString()));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace tamrelo::ui;
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp [TRANSLATION.ts...]\n", argv[0]);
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
  // Each language's text of every caption: German, then each translation file's.
  QList<QString> captionTexts;
  for (const Caption* caption : labels::kAll) captionTexts << QString::fromUtf8(caption->text);
  for (int i = 2; i < argc; ++i) {
    QHash<QString, QString> translations;
    if (!readCaptionTranslations(argv[i], translations)) return 1;
    for (const Caption* caption : labels::kAll) {
      captionTexts << translations.value(QString::fromUtf8(caption->text),
                                         QString::fromUtf8(caption->text));
    }
  }
  QSet<QString> written;
  for (qsizetype i = 0; i < captionTexts.size(); ++i) {
    const Caption* caption = labels::kAll.at(static_cast<std::size_t>(i) % labels::kAll.size());
    const QString& captionText = captionTexts.at(i);
    // The two colons of the start time are one entry, as is a text no language changes.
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
