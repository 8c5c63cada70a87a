#include "bevel_panel.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace tamrelo::ui {

namespace {

// The colour of caption text. Qt offers no title-bar palette role, so the palette's
// window text colour stands in for it.
QColor captionTextColour() { return QGuiApplication::palette().color(QPalette::WindowText); }

}  // namespace

BevelPanel::BevelPanel(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::NoFrame);
  // Room for both bevels, so that children placed at their coordinates stay clear.
  setContentsMargins(2 * kBevelWidthPx, 2 * kBevelWidthPx, 2 * kBevelWidthPx, 2 * kBevelWidthPx);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, captionTextColour());
  setPalette(pal);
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
    painter.setPen(bottomRight);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  };
  const QRect outer = rect();
  bevel(outer, shadow, light);  // lowered
  bevel(outer.adjusted(kBevelWidthPx, kBevelWidthPx, -kBevelWidthPx, -kBevelWidthPx), light,
        shadow);  // raised
}

}  // namespace tamrelo::ui
