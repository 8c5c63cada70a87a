#include "fitted_label.h"

#include "look.h"

#include <QFontMetricsF>
#include <QPaintEvent>

#include <algorithm>
#include <utility>

namespace tamrelo::ui {

std::optional<int> findBakedStretch(std::span<const BakedStretch> table, int fontPx, int widthPx,
                                    QStringView text) {
  const auto found = std::find_if(table.begin(), table.end(), [&](const BakedStretch& entry) {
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

bool fontMatchesProbe(const BakedFontProbe& probe, const QFont& windowFont) {
  return QStringView(probe.family) == windowFont.family() &&
         probe.advance64 == probeAdvance64(windowFont);
}

std::optional<int> FittedLabel::bakedStretchFor(const Caption& caption) {
  // Only the family is compared here: measuring the probe would make the window font's
  // engine before the window is on the screen. The rest is checked at the first paint.
  if (QStringView(bakedFontProbe().family) != windowFont(caption.fontPx).family()) {
    return std::nullopt;
  }
  return findBakedStretch(bakedStretches(), caption.fontPx, caption.box.width(), caption.text);
}

namespace {

bool fontsAreTheBuilds() {
  static const bool same = fontMatchesProbe(bakedFontProbe(), windowFont(kFontProbePx));
  return same;
}

}  // namespace

FittedLabel::FittedLabel(QWidget* parent, const Caption& caption)
    : FittedLabel(parent, caption, bakedStretchFor(caption)) {}

FittedLabel::FittedLabel(QWidget* parent, const Caption& caption, std::optional<int> stretch)
    : QLabel(QString::fromUtf16(caption.text), parent) {
  setObjectName(QString::fromLatin1(caption.name));
  setGeometry(caption.box);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font = windowFont(caption.fontPx);
  if (stretch) {
    font.setStretch(*stretch);
    checkOnPaint_ = true;
  } else {
    font.setStretch(fittingStretch(font, text(), contentsRect().width()));
  }
  setFont(font);
}

void FittedLabel::paintEvent(QPaintEvent* event) {
  // Checked here, not when the window is shown, so that the font engines the captions
  // need are made after the window is on the screen. Even where the probe agrees, a face
  // that differs from the build's in a way it cannot tell must not cut the text off.
  if (std::exchange(checkOnPaint_, false) &&
      (!fontsAreTheBuilds() || !showsWhole(font(), text(), contentsRect().width()))) {
    QFont narrower = font();
    narrower.setStretch(fittingStretch(narrower, text(), contentsRect().width()));
    setFont(narrower);
  }
  QLabel::paintEvent(event);
}

}  // namespace tamrelo::ui
