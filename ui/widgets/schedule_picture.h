#pragma once

#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

namespace tamrelo::ui {

// The Sendeplan: one cycle of a hunt as its foxes' turns in a row, drawn from values, on
// screen (SchedulePicture) and on paper (paintSchedulePicture) alike.

// One fox's turn: its words, long and short, so that a narrow slot still says what fits.
struct ScheduleSlotLabels {
  QString fox;       // "Fuchs 2"
  QString foxShort;  // "2"
  QString from;      // "1:00": where the turn begins within the cycle
  QString until;     // "2:00": where it ends
  bool operator==(const ScheduleSlotLabels&) const = default;
};

struct SchedulePictureValues {
  std::vector<ScheduleSlotLabels> turns;  // in turn order, each as long as the others
  // How far into the cycle now lies, 0 to 1; none before the start and after the end.
  std::optional<double> now;
  bool operator==(const SchedulePictureValues&) const = default;
};

// The height the picture needs for its two lines of labels in a font.
double schedulePictureHeight(const QFontMetricsF& metrics);

// The slot of turn `index` (0-based) in `area`.
QRectF scheduleSlotRect(const QRectF& area, int slotCount, int index);

// Draws the picture into `area` in the painter's font, in its own light colours whatever
// the theme: framed slots labelled as far as each fits ("Fuchs 2" or "2", "1:00–2:00" or
// "1:00"), the sending fox's slot filled, and a marker for now.
void paintSchedulePicture(QPainter& painter, const QRectF& area,
                          const SchedulePictureValues& values);

// The picture as a control. It takes no focus: the line beside it says the same in words.
class SchedulePicture : public QWidget {
  Q_OBJECT

 public:
  explicit SchedulePicture(QWidget* parent = nullptr);

  void setValues(SchedulePictureValues values);
  const SchedulePictureValues& values() const { return values_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The picture's colours, for those who look at what it drew.
  static QColor slotColour();
  static QColor sendingSlotColour();
  static QColor markerColour();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SchedulePictureValues values_;
};

}  // namespace tamrelo::ui
