#include "rate_picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <utility>

namespace tamrelo::ui {
namespace {

// Sizes in lines of the font, so that screen and paper scale alike.
constexpr double kPaddingLines = 0.25;
constexpr double kPlotLines = 8.0;  // room for the names of eight foxes one under the other
constexpr double kTickLines = 0.3;
constexpr double kLeaderLines = 0.8;  // the gap a nudged name's leader crosses
constexpr double kFrameWidthLines = 0.05;
constexpr double kLineWidthLines = 0.12;
constexpr double kBoldLineWidthLines = 0.2;
constexpr double kPointRadiusLines = 0.16;
constexpr double kBoldPointRadiusLines = 0.24;
constexpr double kBarCapLines = 0.15;
constexpr double kMostNameShare = 0.35;  // of the area's width, for the names' column
constexpr int kMinimumWidthPx = 200;
constexpr int kPreferredWidthPx = 640;

constexpr double kMostAxisShare = 0.25;  // of the area's width, for the value axis' labels
// The band is never thinner than this either side of 0, so that it shows beside a fox
// minutes off.
constexpr double kLeastBandHalfLines = 0.2;
constexpr double kScaleWithoutValuesSeconds = 1.0;

const QColor kBackgroundColour(0xFF, 0xFF, 0xFF);
const QColor kFrameColour(0x90, 0x90, 0x90);
const QColor kZeroLineColour(0x70, 0x70, 0x70);
const QColor kTextColour(0x00, 0x00, 0x00);
const QColor kGridColour(0xE4, 0xE4, 0xE4);

bool usableTolerance(double toleranceSeconds) {
  return std::isfinite(toleranceSeconds) && toleranceSeconds > 0.0;
}

// The part of the segment a–b inside `rect`, or none (Liang–Barsky). Done here rather than
// left to the painter's clip, so that a point far off never reaches the paint engine as a
// coordinate too large for it.
std::optional<std::pair<QPointF, QPointF>> clipped(QPointF a, QPointF b, const QRectF& rect) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double enter = 0.0;
  double leave = 1.0;
  const std::array<std::pair<double, double>, 4> edges{{{-dx, a.x() - rect.left()},
                                                        {dx, rect.right() - a.x()},
                                                        {-dy, a.y() - rect.top()},
                                                        {dy, rect.bottom() - a.y()}}};
  for (const auto& [p, q] : edges) {
    if (p == 0.0) {
      if (q < 0.0) return std::nullopt;
      continue;
    }
    const double t = q / p;
    if (p < 0.0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  if (!(enter <= leave)) return std::nullopt;
  return std::pair{QPointF(a.x() + enter * dx, a.y() + enter * dy),
                   QPointF(a.x() + leave * dx, a.y() + leave * dy)};
}

bool finitePoint(const RatePoint& point) { return std::isfinite(point.offsetSeconds); }

// Where a fox's line ends: its end where it has a rate, else its last point.
std::optional<RatePoint> lineEnd(const RatePictureFox& fox) {
  if (fox.atEnd && finitePoint(*fox.atEnd)) return fox.atEnd;
  for (auto it = fox.points.rbegin(); it != fox.points.rend(); ++it) {
    if (finitePoint(*it)) return *it;
  }
  return std::nullopt;
}

// Seconds and milliseconds to the plot's pixels.
class Scale {
 public:
  Scale(const QRectF& plot, const RatePictureValues& values)
      : plot_(plot),
        fromMs_(static_cast<double>(values.fromMs)),
        spanMs_(static_cast<double>(values.untilMs) - static_cast<double>(values.fromMs)),
        halfSeconds_(usableTolerance(values.scaleSeconds) ? values.scaleSeconds
                                                          : kScaleWithoutValuesSeconds) {}

  // A time axis that runs forwards; else there is nowhere to put a point.
  bool hasTime() const { return spanMs_ > 0.0 && std::isfinite(spanMs_); }
  double x(qint64 atMs) const {
    return plot_.left() + (static_cast<double>(atMs) - fromMs_) / spanMs_ * plot_.width();
  }
  double y(double seconds) const {
    return plot_.center().y() - seconds / halfSeconds_ * plot_.height() / 2;
  }
  double pixels(double seconds) const { return seconds / halfSeconds_ * plot_.height() / 2; }
  QPointF at(const RatePoint& point) const { return {x(point.atMs), y(point.offsetSeconds)}; }

 private:
  QRectF plot_;
  double fromMs_;
  double spanMs_;
  double halfSeconds_;
};

struct Layout {
  QRectF plot;
  QRectF timeLine;   // under the plot: the two time labels
  double axisLabelLeft;  // the value axis' labels, left of the plot
  double nameLeft;   // the names' column, right of the plot
  double nameWidth;
};

// The font a fox's name is written in: bold for one that leaves the band.
QFont nameFont(const QPainter& painter, const RatePictureFox& fox) {
  QFont font = painter.font();
  font.setBold(fox.leavesBand);
  return font;
}

Layout layoutOf(const QPainter& painter, const QRectF& area, const QFontMetricsF& metrics,
                const RatePictureValues& values) {
  const double line = metrics.height();
  const double padding = line * kPaddingLines;
  double widestLabel = metrics.horizontalAdvance(values.toleranceLabel);
  for (const RateTick& tick : values.ticks) {
    widestLabel = std::max(widestLabel, metrics.horizontalAdvance(tick.label));
  }
  widestLabel = std::min(widestLabel, area.width() * kMostAxisShare);
  const double gutterLeft = padding + widestLabel + padding + line * kTickLines;
  double widestName = 0.0;
  for (const RatePictureFox& fox : values.foxes) {
    const QFontMetricsF nameMetrics(nameFont(painter, fox), painter.device());
    widestName = std::max(widestName, nameMetrics.horizontalAdvance(fox.name));
  }
  const double nameWidth = std::min(widestName, area.width() * kMostNameShare);
  const double gutterRight =
      (nameWidth > 0.0 ? line * kLeaderLines + nameWidth : 0.0) + padding;
  const double top = area.top() + padding + line / 2;  // half a line for a name at the top
  const double bottom = area.bottom() - padding - line - padding;
  Layout layout;
  layout.plot = QRectF(QPointF(area.left() + gutterLeft, top),
                       QPointF(std::max(area.left() + gutterLeft, area.right() - gutterRight),
                               std::max(top, bottom)));
  layout.timeLine = QRectF(layout.plot.left(), layout.plot.bottom() + padding,
                           layout.plot.width(), line);
  layout.axisLabelLeft = area.left() + padding;
  layout.nameLeft = layout.plot.right() + line * kLeaderLines;
  layout.nameWidth = std::max(0.0, area.right() - padding - layout.nameLeft);
  return layout;
}

void paintBandAndAxes(QPainter& painter, const Layout& layout, const QFontMetricsF& metrics,
                      const RatePictureValues& values, const Scale& scale) {
  const QRectF& plot = layout.plot;
  const double line = metrics.height();
  const double frameWidth = std::max(1.0, line * kFrameWidthLines);
  const double padding = line * kPaddingLines;
  const double tick = line * kTickLines;
  const double axis = plot.left();
  // Where a label of the value axis may go: right-aligned before the axis' marks.
  const double labelRight = axis - tick - padding;
  const double labelWidth = std::max(0.0, labelRight - layout.axisLabelLeft);
  std::vector<QRectF> written;
  const auto writeLabel = [&](double centreY, const QString& text) {
    if (text.isEmpty() || labelWidth <= 0.0) return;
    const QRectF box(QPointF(labelRight - labelWidth, centreY - line / 2), QSizeF(labelWidth, line));
    for (const QRectF& other : written) {
      if (other.intersects(box)) return;  // labels never overlap: the nearer to 0 stays
    }
    written.push_back(box);
    painter.setPen(kTextColour);
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(text, Qt::ElideRight, labelWidth));
  };
  if (usableTolerance(values.toleranceSeconds)) {
    const double least = line * kLeastBandHalfLines;
    const double upper = std::max(plot.top(), std::min(scale.y(values.toleranceSeconds),
                                                       plot.center().y() - least));
    const double lower = std::min(plot.bottom(), std::max(scale.y(-values.toleranceSeconds),
                                                          plot.center().y() + least));
    painter.fillRect(QRectF(QPointF(plot.left(), upper), QPointF(plot.right(), lower)),
                     RatePicture::bandColour());
    // The band's edges marked on the value axis, its ± written between them.
    painter.setPen(QPen(kZeroLineColour, frameWidth));
    painter.drawLine(QPointF(axis - tick, upper), QPointF(axis, upper));
    painter.drawLine(QPointF(axis - tick, lower), QPointF(axis, lower));
    painter.drawLine(QPointF(axis - tick, upper), QPointF(axis - tick, lower));
    writeLabel(plot.center().y(), values.toleranceLabel);
  }
  // The value axis' marks, nearest to 0 first, each with a faint line across.
  std::vector<RateTick> ticks = values.ticks;
  std::stable_sort(ticks.begin(), ticks.end(), [](const RateTick& a, const RateTick& b) {
    return std::abs(a.seconds) < std::abs(b.seconds);
  });
  for (const RateTick& mark : ticks) {
    if (!std::isfinite(mark.seconds)) continue;
    const double y = scale.y(mark.seconds);
    if (y < plot.top() - frameWidth || y > plot.bottom() + frameWidth) continue;
    painter.setPen(QPen(kGridColour, frameWidth));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(QPen(kFrameColour, frameWidth));
    painter.drawLine(QPointF(axis - tick / 2, y), QPointF(axis, y));
    writeLabel(y, mark.label);
  }
  painter.setPen(QPen(kFrameColour, frameWidth));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  painter.setPen(QPen(kZeroLineColour, frameWidth, Qt::DotLine));
  painter.drawLine(QPointF(plot.left(), plot.center().y()),
                   QPointF(plot.right(), plot.center().y()));

  // The time axis: ticks at its two ends, the labels under them; the first gives way where
  // both do not fit.
  painter.setPen(QPen(kFrameColour, frameWidth));
  painter.drawLine(QPointF(plot.left(), plot.bottom()),
                   QPointF(plot.left(), plot.bottom() + padding));
  painter.drawLine(QPointF(plot.right(), plot.bottom()),
                   QPointF(plot.right(), plot.bottom() + padding));
  painter.setPen(kTextColour);
  const QRectF& timeLine = layout.timeLine;
  const double untilWidth = std::min(metrics.horizontalAdvance(values.untilLabel), timeLine.width());
  const QString until = metrics.elidedText(values.untilLabel, Qt::ElideRight, untilWidth);
  painter.drawText(timeLine, Qt::AlignRight | Qt::AlignVCenter, until);
  const double fromWidth = timeLine.width() - untilWidth - 2 * padding;
  if (fromWidth > 0.0) {
    const QString from = metrics.elidedText(values.fromLabel, Qt::ElideRight, fromWidth);
    painter.drawText(QRectF(timeLine.left(), timeLine.top(), fromWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, from);
  }
}

void paintFox(QPainter& painter, const Layout& layout, const QFontMetricsF& metrics,
              const RatePictureFox& fox, const QColor& colour, const Scale& scale) {
  const QRectF& plot = layout.plot;
  const double line = metrics.height();
  const double width = std::max(1.0, line * (fox.leavesBand ? kBoldLineWidthLines
                                                             : kLineWidthLines));
  const double radius = line * (fox.leavesBand ? kBoldPointRadiusLines : kPointRadiusLines);
  const double cap = line * kBarCapLines;

  const auto barPixels = [&scale](const RatePoint& point) {
    return std::isfinite(point.uncertaintySeconds) ? scale.pixels(std::abs(point.uncertaintySeconds))
                                                   : 0.0;
  };
  // A ± as a bar with its caps, as far as it lies in the plot.
  const auto paintBar = [&](const QPointF& centre, double bar) {
    painter.setPen(QPen(colour, std::max(1.0, line * kLineWidthLines)));
    const double upper = std::max(plot.top(), centre.y() - bar);
    const double lower = std::min(plot.bottom(), centre.y() + bar);
    if (upper > lower) return;
    painter.drawLine(QPointF(centre.x(), upper), QPointF(centre.x(), lower));
    if (upper > plot.top()) {
      painter.drawLine(QPointF(centre.x() - cap, upper), QPointF(centre.x() + cap, upper));
    }
    if (lower < plot.bottom()) {
      painter.drawLine(QPointF(centre.x() - cap, lower), QPointF(centre.x() + cap, lower));
    }
  };

  // The projected line first, so that the points lie over it.
  const auto last = std::find_if(fox.points.rbegin(), fox.points.rend(), finitePoint);
  if (fox.atEnd && finitePoint(*fox.atEnd) && last != fox.points.rend()) {
    if (const auto segment = clipped(scale.at(*last), scale.at(*fox.atEnd), plot)) {
      painter.setPen(QPen(colour, width, Qt::DashLine, Qt::FlatCap));
      painter.drawLine(segment->first, segment->second);
    }
    // The ± of "Am Ende" at the end, the plot's right edge: just inside it, caps whole.
    const QPointF end = scale.at(*fox.atEnd);
    if (std::isfinite(end.x()) && end.x() >= plot.left() && end.x() <= plot.right() &&
        barPixels(*fox.atEnd) > radius) {
      paintBar(QPointF(std::max(plot.left(), std::min(end.x(), plot.right() - cap)), end.y()),
               barPixels(*fox.atEnd));
    }
  }

  const QRectF reach = plot.adjusted(-radius, -radius, radius, radius);
  for (const RatePoint& point : fox.points) {
    if (!finitePoint(point)) continue;
    const QPointF centre = scale.at(point);
    if (!reach.contains(centre)) continue;
    if (barPixels(point) > radius) paintBar(centre, barPixels(point));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
  }
}

void paintNames(QPainter& painter, const Layout& layout, const QFontMetricsF& metrics,
                const RatePictureValues& values, const Scale& scale) {
  const QRectF& plot = layout.plot;
  const double line = metrics.height();
  std::vector<std::size_t> named;
  std::vector<double> wanted;
  for (std::size_t i = 0; i < values.foxes.size(); ++i) {
    const RatePictureFox& fox = values.foxes[i];
    const auto end = lineEnd(fox);
    if (!end || fox.name.isEmpty()) continue;
    named.push_back(i);
    wanted.push_back(std::clamp(scale.y(end->offsetSeconds), plot.top(), plot.bottom()));
  }
  if (named.empty() || layout.nameWidth <= 0.0) return;
  // A name may stand half a line above and below the plot, into the room kept for it.
  const std::vector<double> centres = nudgedApart(wanted, line, plot.top(), plot.bottom());
  for (std::size_t k = 0; k < named.size(); ++k) {
    const RatePictureFox& fox = values.foxes[named[k]];
    const QColor colour = fox.leavesBand ? RatePicture::warningColour()
                                         : RatePicture::foxColour(static_cast<int>(named[k]));
    if (fox.atEnd && finitePoint(*fox.atEnd)) {
      // A leader from where the projected line leaves the plot to its name, nudged or not.
      painter.setPen(QPen(colour, std::max(1.0, line * kLineWidthLines)));
      painter.drawLine(QPointF(plot.right(), wanted[k]),
                       QPointF(layout.nameLeft - line * kPaddingLines, centres[k]));
    }
    const QFont font = nameFont(painter, fox);
    const QFontMetricsF nameMetrics(font, painter.device());
    const QString name = nameMetrics.elidedText(fox.name, Qt::ElideRight, layout.nameWidth);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(layout.nameLeft, centres[k] - line / 2, layout.nameWidth, line),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
    painter.restore();
  }
}

}  // namespace

double ratePictureHeight(const QFontMetricsF& metrics) {
  // Half a line above the plot for a name at the top, the plot, the time labels' line.
  return metrics.height() * (0.5 + kPlotLines + 1 + 3 * kPaddingLines);
}

std::vector<double> nudgedApart(const std::vector<double>& wantedCentres, double spacing,
                                double top, double bottom) {
  const std::size_t count = wantedCentres.size();
  std::vector<double> centres(count);
  if (count == 0) return centres;
  const double middle = (top + bottom) / 2;
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<double> wanted(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double centre = wantedCentres[i];
    wanted[i] = std::isfinite(centre) ? std::clamp(centre, top, bottom) : middle;
  }
  std::stable_sort(order.begin(), order.end(),
                   [&wanted](std::size_t a, std::size_t b) { return wanted[a] < wanted[b]; });
  if (count > 1 && (bottom - top) / static_cast<double>(count - 1) < spacing) {
    for (std::size_t k = 0; k < count; ++k) {
      centres[order[k]] = top + (bottom - top) * static_cast<double>(k) /
                                    static_cast<double>(count - 1);
    }
    return centres;
  }
  // Neighbours too close form a group, spaced evenly around the mean of where its names
  // want to be, held within bounds; a group that then comes too close to the one above
  // joins it.
  struct Group {
    std::size_t first;  // in `order`
    std::size_t count;
    double start;
  };
  std::vector<Group> groups;
  for (std::size_t k = 0; k < count; ++k) {
    groups.push_back({k, 1, wanted[order[k]]});
    while (true) {
      Group& group = groups.back();
      double sum = 0.0;
      for (std::size_t j = 0; j < group.count; ++j) {
        sum += wanted[order[group.first + j]] - static_cast<double>(j) * spacing;
      }
      group.start = std::clamp(sum / static_cast<double>(group.count), top,
                               bottom - static_cast<double>(group.count - 1) * spacing);
      if (groups.size() < 2) break;
      const Group& above = groups[groups.size() - 2];
      if (above.start + static_cast<double>(above.count) * spacing <= group.start) break;
      groups[groups.size() - 2].count += group.count;
      groups.pop_back();
    }
  }
  for (const Group& group : groups) {
    for (std::size_t j = 0; j < group.count; ++j) {
      centres[order[group.first + j]] = group.start + static_cast<double>(j) * spacing;
    }
  }
  return centres;
}

void paintRatePicture(QPainter& painter, const QRectF& area, const RatePictureValues& values) {
  if (area.isEmpty()) return;
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.fillRect(area, kBackgroundColour);
  const QFontMetricsF metrics(painter.font(), painter.device());
  const Layout layout = layoutOf(painter, area, metrics, values);
  const Scale scale(layout.plot, values);
  paintBandAndAxes(painter, layout, metrics, values, scale);
  if (scale.hasTime() && !layout.plot.isEmpty()) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.setClipRect(layout.plot, Qt::IntersectClip);
    // The foxes that leave the band last, over the others.
    for (const bool leaving : {false, true}) {
      for (std::size_t i = 0; i < values.foxes.size(); ++i) {
        const RatePictureFox& fox = values.foxes[i];
        if (fox.leavesBand != leaving) continue;
        paintFox(painter, layout, metrics, fox,
                 leaving ? RatePicture::warningColour()
                         : RatePicture::foxColour(static_cast<int>(i)),
                 scale);
      }
    }
    painter.restore();
    paintNames(painter, layout, metrics, values, scale);
  }
  painter.restore();
}

RatePicture::RatePicture(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

void RatePicture::setValues(RatePictureValues values) {
  if (values == values_) return;
  values_ = std::move(values);
  update();
}

QSize RatePicture::sizeHint() const { return {kPreferredWidthPx, minimumSizeHint().height()}; }

QSize RatePicture::minimumSizeHint() const {
  return {kMinimumWidthPx,
          static_cast<int>(std::ceil(ratePictureHeight(QFontMetricsF(font(), this))))};
}

QColor RatePicture::bandColour() { return {0xDC, 0xF0, 0xDC}; }

QColor RatePicture::foxColour(int index) {
  // Dark enough to read as text on white, none of them near the warning's red.
  static const std::array<QColor, 8> kColours{{
      {0x1F, 0x5F, 0xBF},  // blue
      {0x2E, 0x7D, 0x32},  // green
      {0x7B, 0x3F, 0xA0},  // violet
      {0x8C, 0x5A, 0x2B},  // brown
      {0x00, 0x83, 0x8F},  // teal
      {0x5F, 0x6B, 0x00},  // olive
      {0x45, 0x4F, 0x63},  // slate
      {0x9E, 0x7A, 0x00},  // dark gold
  }};
  const auto size = static_cast<int>(kColours.size());
  return kColours[static_cast<std::size_t>(((index % size) + size) % size)];
}

QColor RatePicture::warningColour() { return {0xD0, 0x10, 0x10}; }

void RatePicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  paintRatePicture(painter, QRectF(rect()), values_);
}

}  // namespace tamrelo::ui
