// The Sendeplan: which turns and labels a plan gives, where its marker stands at a
// moment, and what the picture paints: the sending fox's slot filled, the marker at now's
// place in the cycle, each label as far as its slot has room.
#include "ui/widgets/schedule_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "recording_paint_device.h"
#include "ui/windows/hunt_schedule_view.h"

namespace tamrelo::ui {
namespace {

using namespace std::chrono_literals;
using Phase = hunt::HuntSlot::Phase;

TEST(SchedulePicture, APlanGivesOneTurnPerFoxAndAMarkerOnlyWhileTheHuntRuns) {
  // Three foxes of 90 s each make a cycle of 270 s, so fox 3 starts 180 s in, at 3:00, and ends at
  // 4:30.
  const hunt::HuntPlan plan{3, 15, 0, 0, 3, 90, 100};
  const SchedulePictureValues values = schedulePictureFor(plan, std::nullopt);
  ASSERT_EQ(values.turns.size(), 3u);
  EXPECT_EQ(values.turns[0], (ScheduleSlotLabels{"Fuchs 1", "1", "0:00", "1:30"}));
  EXPECT_EQ(values.turns[2], (ScheduleSlotLabels{"Fuchs 3", "3", "3:00", "4:30"}));
  EXPECT_FALSE(values.now);

  const struct {
    const char* name;
    hunt::HuntSlot slot;
    // The marker's place as a fraction of the cycle, none for no marker. Fox 2 with 50 s to go is
    // 90 + 40 = 130 s into the cycle, hence 130 / 270; the last millisecond stays just below 1.
    std::optional<double> now;
  } cases[] = {
      {"before the start", {Phase::Before, 5min}, std::nullopt},
      {"the start", {Phase::During, 0ms, 1, 1, 90s, 0ms}, 0.0},
      {"fox 2 with 50 s to go", {Phase::During, 0ms, 2, 1, 50s, 130s}, 130.0 / 270},
      {"the last millisecond", {Phase::During, 0ms, 3, 100, 1ms, 269999ms}, 269999.0 / 270000},
      {"after the end", {Phase::After}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto now = schedulePictureFor(plan, c.slot).now;
    // Both must agree on whether there is a marker before *c.now is read.
    ASSERT_EQ(now.has_value(), c.now.has_value());
    if (now) {
      EXPECT_DOUBLE_EQ(*now, *c.now);
    }
  }
}

// The picture of three turns, 300 × 60 px, with now where `now` says.
QImage drawn(std::optional<double> now) {
  SchedulePicture picture;
  picture.resize(300, 60);
  picture.setValues(schedulePictureFor(hunt::HuntPlan{3, 15, 0, 0, 3, 60, 10}, std::nullopt));
  // The plan alone gives values without a marker. Putting now into a copy and setting that again
  // places the marker anywhere without making up a HuntSlot for it.
  SchedulePictureValues values = picture.values();
  values.now = now;
  picture.setValues(values);
  // grab() paints the widget without showing it. The tests look up columns in image pixels, so
  // they count on a device pixel ratio of 1.
  return picture.grab().toImage();
}

// Counts exact matches in one row; a pixel blended with its neighbour's colour does not count.
int columnsOf(const QImage& image, const QColor& colour, int y) {
  int count = 0;
  for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
  return count;
}

TEST(SchedulePicture, FillsTheSendingSlotAndMarksNowInItsPlace) {
  // Before the start: every slot alike, no marker.
  const QImage before = drawn(std::nullopt);
  const int bottomPx = before.height() - 2;
  EXPECT_EQ(columnsOf(before, SchedulePicture::sendingSlotColour(), bottomPx), 0);
  // The whole row near the top edge is searched, since a marker drawn by mistake could stand in
  // any column.
  EXPECT_EQ(columnsOf(before, SchedulePicture::markerColour(), 1), 0);
  EXPECT_EQ(before.pixelColor(50, bottomPx), SchedulePicture::slotColour());

  // Fox 2's turn, 70 s into the cycle of 180: the middle slot filled, the marker at 7/18.
  const QImage during = drawn(70.0 / 180);
  // Shared evenly, 300 px give each slot 100, so columns 50, 180 and 250 lie in slots 1, 2 and 3.
  // Column 180 also keeps clear of the marker.
  EXPECT_EQ(during.pixelColor(50, bottomPx), SchedulePicture::slotColour());
  EXPECT_EQ(during.pixelColor(180, bottomPx), SchedulePicture::sendingSlotColour());
  EXPECT_EQ(during.pixelColor(250, bottomPx), SchedulePicture::slotColour());
  // 300 · 70 / 180 = 116.67, rounded to column 117. The marker must have its exact colour there
  // both at the top and just below the middle.
  const int markerPx = static_cast<int>(std::lround(300 * 70.0 / 180));
  EXPECT_EQ(during.pixelColor(markerPx, 1), SchedulePicture::markerColour());
  EXPECT_EQ(during.pixelColor(markerPx, during.height() / 2 + 3), SchedulePicture::markerColour())
      << "the marker runs through the slot";
  // Column 137 must be free of it again, or a row painted wholly in the marker's colour would
  // pass.
  EXPECT_NE(during.pixelColor(markerPx + 20, 1), SchedulePicture::markerColour());
}

// The room per slot decides the labels: 600 px for 3 foxes is 200 px each, enough for the name and
// both times; 400 px for 10 is 40 px, enough for the number and the start; 200 px for 40 is 5 px,
// and nothing is written.
TEST(SchedulePicture, EachSlotSaysWhatFitsAndNoMore) {
  const struct {
    const char* name;
    int foxes;
    int widthPx;
    QStringList texts;
  } cases[] = {
      {"room for all", 3, 600, {"Fuchs 1", "0:00–1:00", "Fuchs 2", "1:00–2:00", "Fuchs 3",
                                "2:00–3:00"}},
      {"narrow: the fox's number and its start", 10, 400,
       {"1", "0:00", "2", "1:00", "3", "2:00", "4", "3:00", "5", "4:00", "6", "5:00", "7", "6:00",
        "8", "7:00", "9", "8:00", "10", "9:00"}},
      {"too narrow for any word", 40, 200, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::RecordingPaintDevice page(c.widthPx, 60);
    QPainter painter(&page);
    QFont font = painter.font();
    // A size in pixels keeps the text widths from following the default font's size, on which the
    // labels that fit would otherwise depend.
    font.setPixelSize(12);
    painter.setFont(font);
    paintSchedulePicture(painter, QRectF(0, 0, c.widthPx, 60),
                         schedulePictureFor(hunt::HuntPlan{3, 15, 0, 0, c.foxes, 60, 10},
                                            std::nullopt));
    painter.end();
    EXPECT_EQ(page.texts(), c.texts) << page.texts().join(" | ").toStdString();
  }
}

TEST(SchedulePicture, WantsTwoLinesOfItsFontAndNoFocus) {
  SchedulePicture picture;
  // Measured for the widget as paint device, so that its own resolution counts.
  const QFontMetricsF metrics(picture.font(), &picture);
  EXPECT_GE(picture.sizeHint().height(), 2 * metrics.height());
  EXPECT_EQ(picture.focusPolicy(), Qt::NoFocus);
}

// The delay runs to the next full second and 20 ms beyond: at .500 it is 500 + 20 = 520 ms, at
// .999 it is 1 + 20 = 21 ms. Exactly on a second it is a whole second more, 1000 + 20, not 20.
TEST(HuntScheduleView, ShowsAgainJustAfterThePcClocksNextSecond) {
  const struct {
    const char* name;
    QTime now;
    std::chrono::milliseconds delay;
  } cases[] = {
      {"on the second", QTime(9, 5, 7, 0), 1020ms},
      {"halfway", QTime(9, 5, 7, 500), 520ms},
      {"just before the next", QTime(9, 5, 7, 999), 21ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(scheduleRefreshDelay(QDateTime(QDate(2024, 5, 3), c.now)), c.delay);
  }
}

}  // namespace
}  // namespace tamrelo::ui
