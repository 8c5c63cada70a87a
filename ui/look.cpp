#include "look.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace tamrelo::ui {

QString applicationTitle() { return QStringLiteral("Tamrelo"); }

void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, const QColor& background) {
  constexpr int kSecondaryWindowFontPx = 11;
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setFixedSize(client);
  window->move(position);
  window->setFont(windowFont(kSecondaryWindowFontPx));
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, background);
  window->setPalette(pal);
  window->setAutoFillBackground(true);
}

Qt::WindowFlags fixedWindowFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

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

QColor captionTextColour() { return QGuiApplication::palette().color(QPalette::WindowText); }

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

QImage makeBannerImage() {
  QImage image(kBannerWidthPx, kBannerHeightPx, QImage::Format_RGB888);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);

  constexpr int kTitleFontPx = 64;
  QFont title = windowFont(kTitleFontPx);
  title.setBold(true);
  title.setItalic(true);
  painter.setFont(title);
  painter.setPen(QColor(0x10, 0x20, 0x80));  // dark blue
  painter.drawText(QRect(12, 0, 330, kBannerHeightPx - 16), Qt::AlignLeft | Qt::AlignVCenter,
                   applicationTitle());

  constexpr int kSubtitleFontPx = 13;
  QFont subtitle = windowFont(kSubtitleFontPx);
  subtitle.setItalic(true);
  painter.setFont(subtitle);
  painter.drawText(QRect(16, kBannerHeightPx - 24, 330, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Fuchsjagd-Sender vorbereiten"));

  drawFox(painter, QPointF(kBannerWidthPx - 206, 4));
  painter.end();
  return image;
}

}  // namespace tamrelo::ui
