/*
 * Paints one cycle as a row of equal slots, each with two lines of labels, and marks how far into
 * the cycle now lies. The paint function works on any painter, taking every size from the height
 * of that painter's font; the widget only holds the values and hands them to it on each paint
 * event. The slot rectangle and the marker position are worked out from the same area, so the
 * marker falls in the slot that is filled as sending. Drawing order matters: fill, frame, marker
 * line, labels, then the marker's tips.
 */
#include "schedule_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tamrelo::ui {
namespace {

// Sizes in lines of the font, so that screen and paper scale alike.
constexpr double kPaddingLines = 0.25;
constexpr double kFrameWidthLines = 0.06;
constexpr double kMarkerWidthLines = 0.14;
constexpr double kMarkerTipLines = 0.4;
constexpr int kMinimumWidthPx = 120;
constexpr int kPreferredWidthPx = 420;

const QColor kFrameColour(0x60, 0x60, 0x60);
const QColor kTextColour(0x00, 0x00, 0x00);

// The first of `texts` that fits `width`, or none.
std::optional<QString> fitting(const QFontMetricsF& metrics, double width,
                               std::initializer_list<QString> texts) {
  // Longest wording first: the order of the list is the order of preference. Where padding leaves
  // a negative width, nothing fits and the slot stays without text.
  for (const QString& text : texts) {
    if (!text.isEmpty() && metrics.horizontalAdvance(text) <= width) return text;
  }
  return std::nullopt;
}

// Shared by the marker's line and its tips, so that both stand at the same x.
double markerX(const QRectF& area, double now) {
  return area.left() + std::clamp(now, 0.0, 1.0) * area.width();
}

}  // namespace

// Two label lines with a padding above, between and below them: 2.75 font heights. The rows
// painted below use the same sum, so a change to either must be made in both.
double schedulePictureHeight(const QFontMetricsF& metrics) {
  return metrics.height() * (2 + 3 * kPaddingLines);
}

// Widths stay fractional, so neighbouring slots share an edge and the last ends at the area's
// right edge. A count below 1 is taken as 1, which avoids a division by zero.
QRectF scheduleSlotRect(const QRectF& area, int slotCount, int index) {
  const double width = area.width() / std::max(slotCount, 1);
  return {area.left() + index * width, area.top(), width, area.height()};
}

void paintSchedulePicture(QPainter& painter, const QRectF& area,
                          const SchedulePictureValues& values) {
  const int count = static_cast<int>(values.turns.size());
  // Leaves before save(), which keeps save() and restore() paired, and keeps `count - 1` below
  // from becoming −1.
  if (count == 0 || area.isEmpty()) return;
  painter.save();
  // Measured for the painter's own device, since the same font has other metrics on paper than on
  // screen.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double line = metrics.height();
  const double padding = line * kPaddingLines;
  std::optional<int> sending;
  if (values.now) {
    const double share = std::clamp(*values.now, 0.0, 1.0);
    // With 4 turns, 0.5 gives slot 2. At 1.0 the product is 4, one past the end, so it is held at
    // slot 3.
    sending = std::min(count - 1, static_cast<int>(std::floor(share * count)));
  }

  const double frameWidth = std::max(1.0, line * kFrameWidthLines);
  for (int i = 0; i < count; ++i) {
    const QRectF slot = scheduleSlotRect(area, count, i);
    // An empty `sending` equals no index, so without a now each slot gets the plain colour.
    painter.fillRect(slot, i == sending ? SchedulePicture::sendingSlotColour()
                                        : SchedulePicture::slotColour());
    painter.setPen(QPen(kFrameColour, frameWidth));
    painter.setBrush(Qt::NoBrush);
    // A pen's stroke lies half on either side of its path; drawing half a width further in keeps
    // the whole frame inside the slot.
    const double half = frameWidth / 2;
    painter.drawRect(slot.adjusted(half, half, -half, -half));

    if (values.now && i == sending) {
      const double x = markerX(area, *values.now);
      painter.setPen(
          QPen(SchedulePicture::markerColour(), std::max(1.0, line * kMarkerWidthLines)));
      painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    const double textWidth = slot.width() - 2 * padding;
    const ScheduleSlotLabels& labels = values.turns.at(static_cast<std::size_t>(i));
    painter.setPen(kTextColour);
    const QRectF foxLine(slot.left() + padding, slot.top() + padding, textWidth, line);
    const QRectF timeLine(foxLine.left(), foxLine.bottom() + padding, textWidth, line);
    if (const auto fox = fitting(metrics, textWidth, {labels.fox, labels.foxShort})) {
      painter.drawText(foxLine, Qt::AlignHCenter | Qt::AlignVCenter, *fox);
    }
    const QString span = labels.from + QStringLiteral("–") + labels.until;
    if (const auto time = fitting(metrics, textWidth, {span, labels.from})) {
      painter.drawText(timeLine, Qt::AlignHCenter | Qt::AlignVCenter, *time);
    }
  }

  if (values.now) {
    // The tips come last, over the frames; the line lies under the labels, which stay
    // readable where it crosses them.
    const double x = markerX(area, *values.now);
    const double tip = line * kMarkerTipLines;
    QPainterPath tips;
    tips.addPolygon(QPolygonF({QPointF(x - tip, area.top()), QPointF(x + tip, area.top()),
                               QPointF(x, area.top() + tip)}));
    tips.addPolygon(QPolygonF({QPointF(x - tip, area.bottom()), QPointF(x + tip, area.bottom()),
                               QPointF(x, area.bottom() - tip)}));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(tips, SchedulePicture::markerColour());
  }
  painter.restore();
}

SchedulePicture::SchedulePicture(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

void SchedulePicture::setValues(SchedulePictureValues values) {
  // Equal values cause no repaint, so a caller may set them as often as it likes.
  if (values == values_) return;
  values_ = std::move(values);
  update();
}

QSize SchedulePicture::sizeHint() const {
  return {kPreferredWidthPx, minimumSizeHint().height()};
}

QSize SchedulePicture::minimumSizeHint() const {
  // Rounded up, so that a fraction of a pixel does not cut the lower padding short.
  return {kMinimumWidthPx,
          static_cast<int>(std::ceil(schedulePictureHeight(QFontMetricsF(font(), this))))};
}

QColor SchedulePicture::slotColour() { return {0xE8, 0xEE, 0xF6}; }
QColor SchedulePicture::sendingSlotColour() { return {0xFF, 0xD9, 0x66}; }
QColor SchedulePicture::markerColour() { return {0xC0, 0x00, 0x00}; }

void SchedulePicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  paintSchedulePicture(painter, QRectF(rect()), values_);
}

}  // namespace tamrelo::ui
