#include "banner.h"

#include "title.h"
#include "window_font.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tamrelo::ui {

namespace {

// The fox stands facing left inside a 200 x 92 box whose top-left corner is `origin`:
// white fur outlined in black, black "stockings", ear insides and tail with a white tip.
void drawFox(QPainter& p, QPointF origin) {
  p.save();
  p.translate(origin);
  const QPen outline(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QPen fur(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(outline);

  // Bushy tail, hanging back from the rump, black with a white tip.
  QPainterPath tail;
  tail.moveTo(144, 40);
  tail.cubicTo(166, 34, 188, 40, 198, 58);
  tail.cubicTo(186, 68, 162, 66, 142, 56);
  tail.closeSubpath();
  p.setBrush(Qt::black);
  p.drawPath(tail);
  QPainterPath tip;
  tip.moveTo(184, 44);
  tip.cubicTo(191, 47, 196, 52, 198, 58);
  tip.cubicTo(194, 62, 189, 64, 182, 64);
  tip.cubicTo(187, 58, 188, 50, 184, 44);
  p.setBrush(Qt::white);
  p.drawPath(tip);

  // Legs with paws pointing forward.
  p.setBrush(Qt::black);
  for (const qreal x : {66.0, 80.0, 128.0, 141.0}) {
    p.drawRoundedRect(QRectF(x, 56, 6, 30), 3, 3);
    p.drawEllipse(QRectF(x - 4, 82, 10, 5));
  }

  // Body.
  QPainterPath body;
  body.moveTo(50, 40);
  body.cubicTo(70, 28, 130, 26, 150, 36);
  body.cubicTo(160, 44, 156, 60, 142, 62);
  body.cubicTo(120, 66, 90, 66, 72, 62);
  body.cubicTo(58, 60, 48, 52, 50, 40);
  p.setBrush(Qt::white);
  p.drawPath(body);
  // A few strokes of fur along the back and the belly.
  p.setPen(fur);
  p.drawLine(QPointF(92, 33), QPointF(100, 37));
  p.drawLine(QPointF(106, 32), QPointF(114, 36));
  p.drawLine(QPointF(120, 33), QPointF(128, 37));
  p.drawLine(QPointF(84, 62), QPointF(120, 61));
  p.setPen(outline);

  // Head: pointed snout to the left, two tall ears.
  QPainterPath head;
  head.moveTo(12, 44);  // tip of the snout
  head.quadTo(28, 36, 38, 27);
  head.lineTo(40, 6);  // front ear
  head.lineTo(50, 21);
  head.lineTo(57, 8);  // back ear
  head.lineTo(61, 28);
  head.quadTo(67, 42, 58, 52);
  head.quadTo(44, 57, 30, 50);
  head.quadTo(20, 48, 12, 44);
  p.setBrush(Qt::white);
  p.drawPath(head);
  p.setBrush(Qt::black);
  p.drawPolygon(QPolygonF{QPointF(41, 12), QPointF(40, 25), QPointF(47, 21)});
  p.drawPolygon(QPolygonF{QPointF(56, 14), QPointF(53, 24), QPointF(59, 26)});
  p.drawEllipse(QPointF(38, 33), 2.2, 2.2);  // eye
  p.drawEllipse(QPointF(13, 44), 3.0, 2.6);  // nose
  // Mouth and the ruff of the cheek.
  p.setBrush(Qt::NoBrush);
  p.setPen(fur);
  p.drawLine(QPointF(16, 46), QPointF(28, 46));
  QPainterPath ruff;
  ruff.moveTo(36, 52);
  ruff.lineTo(42, 49);
  ruff.lineTo(46, 54);
  ruff.lineTo(51, 50);
  ruff.lineTo(55, 53);
  p.drawPath(ruff);

  // Ground.
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(20, 89), QPointF(198, 89));
  p.restore();
}

}  // namespace

QString bannerSubtitle() {
  return QCoreApplication::translate("Banner", "Fuchsjagd-Sender vorbereiten");
}

QImage makeBannerImage(qreal devicePixelRatio) {
  const qreal ratio = devicePixelRatio;
  QImage image(qCeil(kBannerWidthPx * ratio), qCeil(kBannerHeightPx * ratio),
               QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  // The lettering is set in the font size of the ratio, not scaled by the painter: Qt's
  // glyph cache draws a font under a scaling painter slightly differently once the same
  // font has been drawn unscaled, so a scaled drawing would depend on what the process
  // drew before.
  const auto atRatio = [ratio](int px) { return qRound(px * ratio); };
  const auto boxAtRatio = [ratio](const QRect& box) {
    return QRectF(box.x() * ratio, box.y() * ratio, box.width() * ratio, box.height() * ratio);
  };
  constexpr int kTitleFontPx = 64;
  QFont title = windowFont(atRatio(kTitleFontPx));
  title.setBold(true);
  title.setItalic(true);
  painter.setFont(title);
  painter.setPen(QColor(0x10, 0x20, 0x80));  // dark blue
  painter.drawText(boxAtRatio(QRect(12, 0, 330, kBannerHeightPx - 16)),
                   Qt::AlignLeft | Qt::AlignVCenter, applicationTitle());

  constexpr int kSubtitleFontPx = 13;
  QFont subtitle = windowFont(atRatio(kSubtitleFontPx));
  subtitle.setItalic(true);
  painter.setFont(subtitle);
  painter.drawText(boxAtRatio(QRect(16, kBannerHeightPx - 24, 330, 18)),
                   Qt::AlignLeft | Qt::AlignVCenter, bannerSubtitle());

  painter.scale(ratio, ratio);
  drawFox(painter, QPointF(kBannerWidthPx - 206, 4));
  painter.end();
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace tamrelo::ui
