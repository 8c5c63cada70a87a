#include "window_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <array>

namespace tamrelo::ui {

namespace {

// What to ask for where the machine has none of the faces: with a sans-serif hint, so
// that what stands in is no serif.
constexpr char kLastResortFace[] = "DejaVu Sans";

}  // namespace

QString windowFaceAmong(const std::function<bool(const QString& face)>& outlineFace,
                        const QString& systemFace) {
  const std::array<const char*, 4> windows{"MS Sans Serif", "Microsoft Sans Serif", "Tahoma",
                                           "Segoe UI"};
  const std::array<const char*, 3> others{"Arial", "Liberation Sans", "DejaVu Sans"};
  for (const char* face : windows) {
    if (outlineFace(QLatin1String(face))) return QLatin1String(face);
  }
  if (!systemFace.isEmpty() && outlineFace(systemFace)) return systemFace;
  for (const char* face : others) {
    if (outlineFace(QLatin1String(face))) return QLatin1String(face);
  }
  return {};
}

QString windowFace() {
  static const QString face = [] {
    const QStringList installed = QFontDatabase::families();
    // Only a face that is listed is matched, so that the faces of other systems cost
    // nothing where they are absent.
    const auto outline = [&installed](const QString& name) {
      return installed.contains(name, Qt::CaseInsensitive) &&
             QFontDatabase::isSmoothlyScalable(name) &&
             QFontInfo(QFont(name)).family().compare(name, Qt::CaseInsensitive) == 0;
    };
    return windowFaceAmong(outline, QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  }();
  return face;
}

QFont windowFont(int pixelSize) {
  const QString& face = windowFace();
  // A face the system has is left without a hint, as the application font is, so that
  // the two share one list of fallback faces instead of asking fontconfig for a second
  // one at every start.
  QFont font(face.isEmpty() ? QString::fromLatin1(kLastResortFace) : face);
  if (face.isEmpty()) font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace tamrelo::ui
