#include "fitted_label.h"

#include "ui/look/caption_fit.h"
#include "ui/look/window_font.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintEvent>

#include <algorithm>
#include <utility>

namespace tamrelo::ui {

std::optional<int> FittedLabel::builtStretchFor(const Caption& caption) {
  // Only the family is compared here: measuring the probe would make the window font's
  // engine before the window is on the screen. The rest is checked at the first paint.
  if (QStringView(builtFontProbe().family) != windowFont(caption.fontPx).family()) {
    return std::nullopt;
  }
  return findBuiltStretch(builtStretches(), caption.fontPx, caption.box.width(),
                          shownText(caption));
}

namespace {

bool fontsAreTheBuilds() {
  static const bool same = fontMatchesProbe(builtFontProbe(), windowFont(kFontProbePx));
  return same;
}

}  // namespace

FittedLabel::FittedLabel(QWidget* parent, const Caption& caption)
    : FittedLabel(parent, caption, builtStretchFor(caption)) {}

FittedLabel::FittedLabel(QWidget* parent, const Caption& caption, std::optional<int> stretch)
    : QLabel(shownText(caption), parent) {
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
  if (std::exchange(checkHeightOnPaint_, false)) growToShowWholeLines(this);
  QLabel::paintEvent(event);
}

void growToShowWholeLines(QLabel* label) {
  // The caption's box was drawn for a face whose lines are as tall as the box; a taller
  // face would lose its descenders ("Tag:") at the box's bottom. The box is not seen:
  // it grows downward, and the text stays where it was.
  const int lineHeight = QFontMetrics(label->font()).height();
  if (label->height() < lineHeight) label->resize(label->width(), lineHeight);
}

}  // namespace tamrelo::ui
