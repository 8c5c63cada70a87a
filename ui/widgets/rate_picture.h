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

struct RatePictureValues {
  qint64 fromMs = 0;              // the time axis: from the earliest last set ...
  qint64 untilMs = 0;             // ... to the hunt's end
  double toleranceSeconds = 0.5;  // the band: ±tolerance around 0, shaded
  std::vector<RatePictureFox> foxes;
  QString fromLabel;       // "18.12. 20:15": under the axis' left end
  QString untilLabel;      // "Ende 19.12. 12:45": under its right end
  QString toleranceLabel;  // "±0,5 s": beside the band
  bool operator==(const RatePictureValues&) const = default;
};

// The height the picture needs in a font (for the window to grow by it).
double ratePictureHeight(const QFontMetricsF& metrics);

// The half height of the vertical scale in seconds, symmetric around 0: it holds the band
// and every point and end, never fewer than ±2 × tolerance and never more than
// ±10 × tolerance, so that the band still shows beside a fox far off (its line then runs
// out of the picture's edge, clipped). Without a usable tolerance the points alone decide.
double rateScaleHalfSeconds(const RatePictureValues& values);

// Where the names written one under the other go: each centre as near as it can to the
// one wanted, at least `spacing` apart, within [top, bottom], in the order given. Where
// there is no room for all, they share the room evenly.
std::vector<double> nudgedApart(const std::vector<double>& wantedCentres, double spacing,
                                double top, double bottom);

// Draws into `area`: the band, the zero line, each fox's points (with their ± as a bar where it shows)
// and its projected line, its name at the line's end, axis labels; the vertical scale
// as rateScaleHalfSeconds gives. With no fox, the band and axis alone. Nothing falls outside
// `area`, whatever the values.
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
