#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace tamrelo::ui {

// "Gang der Füchse": each fox's clock offset against the PC's over time, from its last
// clock set to the hunt's end, its measured points and its projected line against the
// tolerance band, drawn from values, on screen (RatePicture) and on paper
// (paintRatePicture) alike.

// One measured offset of a fox clock against the PC's: when (UTC ms since the epoch),
// how far the fox was ahead (+) or behind (−), and the ± of that figure.
struct RatePoint {
  qint64 atMs = 0;
  double offsetSeconds = 0.0;
  double uncertaintySeconds = 0.0;
  bool operator==(const RatePoint&) const = default;
};

struct RatePictureFox {
  QString name;                   // "Fuchs 3": written at its line's end
  std::vector<RatePoint> points;  // from its last clock set on, oldest first (the set's own check first)
  // Where its projected line ends: the offset at the hunt's end; none while it has no rate
  // (then only its points are drawn). The projected line runs from its last point to here, dashed.
  std::optional<RatePoint> atEnd;
  bool leavesBand = false;  // drawn in the warning colour, bolder, so that it shows at a glance
  bool operator==(const RatePictureFox&) const = default;
};

// A mark on the value axis: its offset in seconds and its label ("+2 s"), written left of
// the axis.
struct RateTick {
  double seconds = 0.0;
  QString label;
  bool operator==(const RateTick&) const = default;
};

struct RatePictureValues {
  qint64 fromMs = 0;              // the time axis: from the earliest last set ...
  qint64 untilMs = 0;             // ... to the hunt's end
  double toleranceSeconds = 0.5;  // the band: ±tolerance around 0, shaded
  std::vector<RatePictureFox> foxes;
  QString fromLabel;       // "18.12. 20:15": under the axis' left end
  QString untilLabel;      // "Ende 19.12. 12:45": under its right end
  QString toleranceLabel;  // "±0,5 s": beside the band
  // The value axis runs from −scaleSeconds at the bottom to +scaleSeconds at the top
  // (where it is no positive number: ±1 s), marked at `ticks`. What lies beyond is clipped
  // at the picture's edge.
  double scaleSeconds = 1.0;
  std::vector<RateTick> ticks;
  bool operator==(const RatePictureValues&) const = default;
};

// The height the picture needs in a font (for the window to grow by it).
double ratePictureHeight(const QFontMetricsF& metrics);

// Where the names written one under the other go: each centre as near as it can to the
// one wanted, at least `spacing` apart, within [top, bottom], in the order given. Where
// there is no room for all, they share the room evenly.
std::vector<double> nudgedApart(const std::vector<double>& wantedCentres, double spacing,
                                double top, double bottom);

// Draws into `area`: the band (never thinner than a few pixels, however far the scale
// reaches), the zero line, the value axis' marks with their labels and a faint line
// across at each, each fox's points (with their ± as a bar where it shows) and its
// projected line with the ± of its end, its name at the line's end, the time axis'
// labels. With no fox, the band and axes alone. Nothing falls outside `area`, whatever
// the values.
void paintRatePicture(QPainter& painter, const QRectF& area, const RatePictureValues& values);

// The picture as a control. It takes no focus: there is nothing in it to operate.
class RatePicture : public QWidget {
  Q_OBJECT

 public:
  explicit RatePicture(QWidget* parent = nullptr);

  void setValues(RatePictureValues values);
  const RatePictureValues& values() const { return values_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The picture's colours, for those who look at what it drew.
  static QColor bandColour();
  static QColor foxColour(int index);  // any index: the colours repeat after a few foxes
  static QColor warningColour();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  RatePictureValues values_;
};

}  // namespace tamrelo::ui
