/*
 * Draws two nested rectangles from the palette's Light and Dark colours, swapped between them,
 * over a frame that has no shape of its own.
 */
#include "bevel_panel.h"

#include <QPainter>
#include <QPalette>

namespace tamrelo::ui {

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  // Room for both bevels, so that children placed at their coordinates stay clear.
  setContentsMargins(2 * kBevelWidthPx, 2 * kBevelWidthPx, 2 * kBevelWidthPx, 2 * kBevelWidthPx);
}

void BevelPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Dark);
  const auto bevel = [&painter](QRect r, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the shared bottom-left and top-right corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  };
  const QRect outer = rect();
  bevel(outer, shadow, light);  // lowered
  // Inset by one bevel: in a 100 by 40 panel it runs from (1,1) to (98,38), inside (0,0) to
  // (99,39).
  bevel(outer.adjusted(kBevelWidthPx, kBevelWidthPx, -kBevelWidthPx, -kBevelWidthPx), light,
        shadow);  // raised
}

}  // namespace tamrelo::ui
