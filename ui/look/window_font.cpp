#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace tamrelo::ui {

namespace {

struct UiFamily {
  QString name;
  // Whether the name is only a guess, not a family the system has: then fontconfig must
  // be told to stand in with a sans-serif face. A family the system has is left without
  // a hint, as the application font is, so that the two share one list of fallback
  // faces instead of asking fontconfig for a second one at every start.
  bool guessed;
};

const UiFamily& uiFontFamily() {
  static const UiFamily family = []() -> UiFamily {
    const QStringList installed = QFontDatabase::families();
    const QString preferred = QStringLiteral("MS Sans Serif");
    if (installed.contains(preferred)) return {preferred, false};
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (!system.isEmpty() && installed.contains(system)) return {system, false};
    return {QStringLiteral("DejaVu Sans"), true};
  }();
  return family;
}

}  // namespace

QFont windowFont(int pixelSize) {
  const UiFamily& family = uiFontFamily();
  QFont font(family.name);
  if (family.guessed) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace tamrelo::ui
