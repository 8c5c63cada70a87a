#include "caption_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>

namespace tamrelo::ui {

// A first glyph's overhang to the left (the bar of a "T", a fraction of a pixel) no
// narrowing can cure, so it is not asked.
bool showsWhole(const QFont& font, const QString& text, int widthPx) {
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(text) <= widthPx &&
         metrics.tightBoundingRect(text).right() < widthPx;
}

int fittingStretch(QFont font, const QString& text, int widthPx) {
  constexpr int kPercent = 100;
  // Narrower than this is no longer legible: a text that still does not fit is cut.
  constexpr int kMinStretchPercent = 50;
  // Every stretch asked for costs a font engine of its own (a font match, a shaper and
  // the glyphs), so the text is measured at one stretch of a coarse grid, which labels
  // with similar guesses share, and the fitting stretch is predicted from there.
  constexpr int kMeasuredStretchStepPercent = 5;
  // How far the prediction may fall short: the face scales in whole steps of its own
  // stretch, and glyph advances in 1/64 px. The prediction errs toward the wider
  // stretch; the check below then steps down from there.
  constexpr qreal kPredictionSlackPx = 0.7;
  // Widths are compared in whole pixels, rounded to the nearest.
  constexpr qreal kRoundingPx = 0.5;
  font.setStretch(QFont::Unstretched);
  if (showsWhole(font, text, widthPx)) return QFont::Unstretched;
  const int needed = std::max(1, QFontMetrics(font).horizontalAdvance(text));
  // The proportional guess is the widest stretch tried. A condensed face may stand in
  // below some stretch and be wider per percent, so the fit can lie several below it.
  const int guess = std::clamp(widthPx * kPercent / needed, kMinStretchPercent, kPercent - 1);
  const int measuredAt = std::max(
      kMinStretchPercent, guess / kMeasuredStretchStepPercent * kMeasuredStretchStepPercent);
  font.setStretch(measuredAt);
  const QFontMetricsF measured(font);
  const qreal advance = measured.horizontalAdvance(text);
  const qreal right = measured.tightBoundingRect(text).right();
  const qreal limit = widthPx + kRoundingPx + kPredictionSlackPx;
  int stretch = guess;
  while (stretch > kMinStretchPercent) {
    const qreal scale = qreal(stretch) / measuredAt;
    if (advance * scale < limit && right * scale < limit) break;
    --stretch;
  }
  font.setStretch(stretch);
  while (stretch > kMinStretchPercent && !showsWhole(font, text, widthPx)) {
    font.setStretch(--stretch);
  }
  return stretch;
}

std::optional<int> findBuiltStretch(std::span<const BuiltStretch> table, int fontPx, int widthPx,
                                    QStringView text) {
  const auto found = std::find_if(table.begin(), table.end(), [&](const BuiltStretch& entry) {
    return entry.fontPx == fontPx && entry.widthPx == widthPx &&
           QStringView(entry.text) == text;
  });
  if (found == table.end()) return std::nullopt;
  return found->stretch;
}

int probeAdvance64(const QFont& font) {
  constexpr qreal kSixtyFourths = 64.0;
  return qRound(QFontMetricsF(font).horizontalAdvance(QString::fromUtf16(kFontProbeText)) *
                kSixtyFourths);
}

bool fontMatchesProbe(const BuiltFontProbe& probe, const QFont& windowFont) {
  return QStringView(probe.family) == windowFont.family() &&
         probe.advance64 == probeAdvance64(windowFont);
}

}  // namespace tamrelo::ui
