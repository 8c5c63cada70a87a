// "Gang der Füchse": where the names at the lines' ends go, and what the picture paints:
// the band shaded at any scale, a fox that leaves it in the warning colour and bolder, its
// labels and the value axis' marks, and nothing outside its area whatever the values.
#include "ui/widgets/rate_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "recording_paint_device.h"

namespace tamrelo::ui {
namespace {

constexpr qint64 kHourMs = 3'600'000;
constexpr qint64 kSetMs = 1'797'000'000'000;  // the last clock set, 18.12. in the evening
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A point the given hours after the set; negative hours lie before it. For example, at(16, 0.2) is
// 57,600,000 ms after kSetMs, 0.2 s off.
RatePoint at(double hours, double offsetSeconds, double uncertaintySeconds = 0.02) {
  return {kSetMs + static_cast<qint64>(hours * kHourMs), offsetSeconds, uncertaintySeconds};
}

// A hunt 16 h after the last set: each fox checked at the set and twice since, projected
// to the end; fox 3 runs away, fox 5 has no rate yet.
RatePictureValues madeUpHunt() {
  RatePictureValues values;
  values.fromMs = kSetMs;
  values.untilMs = kSetMs + 16 * kHourMs;
  values.fromLabel = "18.12. 20:15";
  values.untilLabel = "Ende 19.12. 12:45";
  values.toleranceLabel = "±0,5 s";
  // Whether a fox leaves the band is given here, not worked out by the picture. The flags fit the
  // ends: 1.4 s for fox 3 is beyond the ±0.5 s of the label, while the others stay within 0.3 s.
  values.foxes = {
      {"Fuchs 1", {at(0, 0.0), at(1, 0.01), at(2, 0.03)}, at(16, 0.2), false},
      {"Fuchs 2", {at(0, 0.0), at(1, -0.02), at(2, -0.04)}, at(16, -0.3), false},
      {"Fuchs 3", {at(0, 0.01), at(1, 0.09), at(2, 0.18)}, at(16, 1.4), true},
      {"Fuchs 4", {at(0, 0.0), at(1, 0.02), at(2, 0.025)}, at(16, 0.22), false},
      {"Fuchs 5", {at(0, 0.0, 0.3)}, std::nullopt, false},
  };
  return values;
}

// Must differ from whatever the picture paints, since a pixel of another colour outside the area
// counts as a spill.
const QColor kOutsideColour(0x12, 0x34, 0x56);
constexpr int kImageWidthPx = 700;
constexpr int kImageHeightPx = 240;
// Leaves a margin of 30 pixels at the left and right and 20 above and below, where a spill would
// show.
const QRectF kArea(30, 20, 640, 200);

// The picture painted into `kArea` of an image that is kOutsideColour everywhere else.
QImage painted(const RatePictureValues& values) {
  QImage image(kImageWidthPx, kImageHeightPx, QImage::Format_RGB32);
  image.fill(kOutsideColour);
  QPainter painter(&image);
  QFont font = painter.font();
  // A size in pixels keeps the labels' height independent of the screen's resolution.
  font.setPixelSize(12);
  painter.setFont(font);
  paintRatePicture(painter, kArea, values);
  painter.end();
  return image;
}

// Counts exact matches only. Pixels blended at a smoothed edge are missed, so the counts serve for
// comparing pictures or telling some from none, not as true areas.
int pixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

int changedOutside(const QImage& image, const QRectF& area) {
  int count = 0;
  const QRect inside = area.toRect();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!inside.contains(x, y) && image.pixelColor(x, y) != kOutsideColour) ++count;
    }
  }
  return count;
}

// Goes down the one column at x = 350. A fox's line crossing it hides some rows of the band, so
// callers only ask whether any are left.
int bandRowsInTheMiddle(const QImage& image) {
  const int x = static_cast<int>(kArea.center().x());
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    count += image.pixelColor(x, y) == RatePicture::bandColour() ? 1 : 0;
  }
  return count;
}

TEST(RatePicture, PaintsTheBandAndTheWarningWithinItsAreaWhateverTheValues) {
  // Gives each case its own changed copy of the made-up hunt, so a case differs from the ordinary
  // picture only in what it names.
  const auto with = [](auto change) {
    RatePictureValues values = madeUpHunt();
    change(values);
    return values;
  };
  const struct {
    const char* name;
    RatePictureValues values;
    bool band;
    bool warning;
  } cases[] = {
      {"five foxes, fox 3 leaving the band", madeUpHunt(), true, true},
      {"all within the band",
       with([](RatePictureValues& v) { v.foxes.at(2) = v.foxes.at(0); }), true, false},
      {"a fox far off the scale, points before and after the axis",
       with([](RatePictureValues& v) {
         // An end a million seconds off: fox 3 must still show in the warning colour, though its
         // place is far beyond the area.
         v.foxes.at(2).atEnd = at(16, 1e6);
         // The axis covers 16 hours, so 400 hours before it and 9000 after it lie well outside.
         // The huge offset and uncertainties test the way from seconds to pixels.
         v.foxes.at(0).points = {at(-400, 0.1, 1e9), at(9000, -0.2), at(1, -1e300, 1e300)};
       }),
       true, true},
      {"no fox", with([](RatePictureValues& v) { v.foxes.clear(); }), true, false},
      {"the axis backwards",
       with([](RatePictureValues& v) { v.untilMs = v.fromMs - kHourMs; }), true, false},
      {"the axis without length", with([](RatePictureValues& v) { v.untilMs = v.fromMs; }),
       true, false},
      {"the widest times",
       with([](RatePictureValues& v) {
         // The distance between these two times does not fit into a qint64, so a plain subtraction
         // would overflow.
         v.fromMs = std::numeric_limits<qint64>::min();
         v.untilMs = std::numeric_limits<qint64>::max();
       }),
       true, true},
      {"not a number and infinities",
       with([](RatePictureValues& v) {
         v.foxes.at(0).points = {at(1, kNaN, kNaN), at(2, kInfinity), at(3, 0.1, kInfinity)};
         v.foxes.at(1).atEnd = at(16, -kInfinity);
         // Fox 3 loses its measured points to a NaN but keeps its end at 1.4 s, so the warning
         // colour is still expected.
         v.foxes.at(2).points = {at(1, kNaN)};
       }),
       true, true},
      {"no points, only ends",
       with([](RatePictureValues& v) {
         // Fox 5 has no end either, so it is left with nothing to draw, while the other four keep
         // their ends.
         for (RatePictureFox& fox : v.foxes) fox.points.clear();
       }),
       true, true},
      {"a tolerance that is no number",
       with([](RatePictureValues& v) { v.toleranceSeconds = kNaN; }), false, true},
      {"no tolerance", with([](RatePictureValues& v) { v.toleranceSeconds = 0.0; }), false,
       true},
      {"a scale a hundred times the tolerance: the band still shows",
       with([](RatePictureValues& v) { v.scaleSeconds = 50.0; }), true, true},
      {"a scale that is no number",
       with([](RatePictureValues& v) { v.scaleSeconds = kNaN; }), true, true},
      {"marks beyond the scale, and one that is no number",
       with([](RatePictureValues& v) {
         v.ticks = {{5.0, "+5 s"}, {-1e300, "−1e300 s"}, {kNaN, "?"}};
       }),
       true, true},
      {"empty labels and names",
       with([](RatePictureValues& v) {
         v.fromLabel = v.untilLabel = v.toleranceLabel = QString();
         v.ticks = {{0.5, QString()}};
         for (RatePictureFox& fox : v.foxes) fox.name.clear();
       }),
       true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage image = painted(c.values);
    EXPECT_EQ(changedOutside(image, kArea), 0);
    // Band and warning stand apart from each other: with an axis of no length or a backward one
    // the band remains but no fox is drawn, and with an unusable tolerance the foxes remain but
    // the band goes.
    EXPECT_EQ(bandRowsInTheMiddle(image) > 0, c.band);
    EXPECT_EQ(pixelsOf(image, RatePicture::warningColour()) > 0, c.warning);
  }
}

TEST(RatePicture, AFoxThatLeavesTheBandIsDrawnBolderInTheWarningColour) {
  RatePictureValues values = madeUpHunt();
  // Alone in the list, fox 3 has index 0 and so takes the first fox colour.
  values.foxes = {madeUpHunt().foxes.at(2)};
  // Only the flag changes between the two pictures. The points and the scale stay the same, so the
  // difference in pixels comes from the colour and the weight.
  values.foxes[0].leavesBand = false;
  const QImage plain = painted(values);
  values.foxes[0].leavesBand = true;
  const QImage warned = painted(values);

  EXPECT_EQ(pixelsOf(plain, RatePicture::warningColour()), 0);
  // Nothing of the fox keeps its own colour, neither its line nor its name.
  EXPECT_EQ(pixelsOf(warned, RatePicture::foxColour(0)), 0);
  const int plainPx = pixelsOf(plain, RatePicture::foxColour(0));
  const int warnedPx = pixelsOf(warned, RatePicture::warningColour());
  EXPECT_GT(plainPx, 0);
  // A mere change of colour would give about the same count. Half as much again is asked for: 200
  // plain pixels would need more than 300 warned ones.
  EXPECT_GT(warnedPx, plainPx * 3 / 2) << "bolder: " << warnedPx << " against " << plainPx;
}

TEST(RatePicture, WritesEachNameInItsFoxsColourWithOrWithoutARate) {
  // Fox 2 has no rate: nothing but its one point, and its name in its own colour, not in
  // that of the fox named before it.
  RatePictureValues values = madeUpHunt();
  // Fuchs 5 comes second here, so its colour is foxColour(1): the colour goes by the place in the
  // list, not by the number in the name.
  values.foxes = {madeUpHunt().foxes.at(0), madeUpHunt().foxes.at(4)};
  const int namedPx = pixelsOf(painted(values), RatePicture::foxColour(1));
  values.foxes[1].name.clear();
  const int unnamedPx = pixelsOf(painted(values), RatePicture::foxColour(1));
  // The point is painted in both pictures, so only the name can account for the extra pixels.
  EXPECT_GT(namedPx, unnamedPx) << namedPx << " against " << unnamedPx;
}

// The results come back in the order of the input, not from top to bottom. For 50, 52 and 48 the
// middle one stays at 50 and its neighbours move to 60 and 40.
TEST(RatePicture, NamesAreNudgedApartAsLittleAsTheyMustWithinTheirRoom) {
  const struct {
    const char* name;
    std::vector<double> wanted;
    std::vector<double> centres;
  } cases[] = {
      {"none", {}, {}},
      {"apart already", {10, 40, 25}, {10, 40, 25}},
      {"two at one place: in the order given", {50, 50}, {45, 55}},
      {"three close together", {50, 52, 48}, {50, 60, 40}},
      {"crowded at the bottom edge", {100, 99, 100}, {90, 80, 100}},
      {"beyond the edges", {-20, 130}, {0, 100}},
      {"no room for all: shared evenly", {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
       {0, 100.0 / 11, 200.0 / 11, 300.0 / 11, 400.0 / 11, 500.0 / 11, 600.0 / 11, 700.0 / 11,
        800.0 / 11, 900.0 / 11, 1000.0 / 11, 100}},
      {"no number: in the middle", {kNaN, 0}, {50, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The names need 10 between their centres, which must lie from 0 to 100. Twelve would need 11
    // × 10 = 110, so they share the room at 100 / 11 each; at the bottom edge 99, 100 and 100 are
    // pushed up to 80, 90 and 100.
    const std::vector<double> centres = nudgedApart(c.wanted, 10, 0, 100);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the length
    // of one.
    ASSERT_EQ(centres.size(), c.centres.size());
    for (std::size_t i = 0; i < centres.size(); ++i) EXPECT_NEAR(centres[i], c.centres[i], 1e-9);
  }
}

// Paints onto a device that records the texts instead of pixels. Sorting them makes the order of
// painting irrelevant; it goes by character code, so "+" comes before digits and letters, and "±"
// and then "−" come after them.
QStringList textsOf(const RatePictureValues& values) {
  test::RecordingPaintDevice page(640, 200);
  QPainter painter(&page);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  paintRatePicture(painter, QRectF(0, 0, 640, 200), values);
  painter.end();
  QStringList texts = page.texts();
  texts.sort();
  return texts;
}

TEST(RatePicture, WritesItsAxesLabelsAndEachFoxsNameWhereItHasALine) {
  RatePictureValues values = madeUpHunt();
  values.foxes.push_back({"Fuchs 6", {}, std::nullopt, false});  // nothing measured: no name
  EXPECT_EQ(textsOf(values), (QStringList{"18.12. 20:15", "Ende 19.12. 12:45", "Fuchs 1",
                                          "Fuchs 2", "Fuchs 3", "Fuchs 4", "Fuchs 5", "±0,5 s"}));

  // Without a length of time there is no place for a fox along the axis, so the names go along
  // with the lines.
  values.untilMs = values.fromMs;  // no time axis: the axis' labels alone
  EXPECT_EQ(textsOf(values), (QStringList{"18.12. 20:15", "Ende 19.12. 12:45", "±0,5 s"}));
}

// The value axis is written in seconds at its marks; a mark whose label would stand on
// the band's ± (or on another nearer to 0) is left without one.
TEST(RatePicture, WritesTheValueAxisMarksThatHaveRoom) {
  RatePictureValues values = madeUpHunt();
  values.foxes.clear();
  values.scaleSeconds = 1.0;
  // The marks at +1 and −1 both stand within the 200 pixels, so 0.02 s is at most 2 pixels, far
  // less than a line of 12-pixel text. The mark at 0.02 therefore yields to the band's ± and the
  // one at 0.52 to the one at 0.5, which is nearer to 0.
  values.ticks = {{0.5, "+0,5 s"}, {-0.5, "−0,5 s"}, {1.0, "+1 s"}, {-1.0, "−1 s"},
                  {0.02, "+0,02 s"}, {0.52, "+0,52 s"}};
  EXPECT_EQ(textsOf(values), (QStringList{"+0,5 s", "+1 s", "18.12. 20:15", "Ende 19.12. 12:45",
                                          "±0,5 s", "−0,5 s", "−1 s"}));
}

TEST(RatePicture, WantsItsHeightInItsFontNoFocusAndTellsItsFoxesApart) {
  RatePicture picture;
  const QFontMetricsF metrics(picture.font(), &picture);
  // Rounded up, since cutting off a fraction of a pixel would leave less than the names and labels
  // need.
  EXPECT_EQ(picture.sizeHint().height(),
            static_cast<int>(std::ceil(ratePictureHeight(metrics))));
  EXPECT_EQ(picture.minimumSizeHint().height(), picture.sizeHint().height());
  EXPECT_GE(ratePictureHeight(metrics), 8 * metrics.height()) << "room for eight names";
  EXPECT_EQ(picture.focusPolicy(), Qt::NoFocus);

  picture.resize(picture.sizeHint());
  picture.setValues(madeUpHunt());
  EXPECT_EQ(picture.values(), madeUpHunt());
  // grab() paints the widget into a pixmap without showing it, so this also covers the way from
  // setValues to the painting.
  EXPECT_GT(pixelsOf(picture.grab().toImage(), RatePicture::warningColour()), 0);

  std::vector<QColor> colours{RatePicture::bandColour(), RatePicture::warningColour()};
  // Eight fox colours with the band's and the warning's make ten, and no two of them may be alike.
  for (int i = 0; i < 8; ++i) colours.push_back(RatePicture::foxColour(i));
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (std::size_t j = i + 1; j < colours.size(); ++j) EXPECT_NE(colours[i], colours[j]);
  }
  // The colours go round in eights, and an index below zero wraps to the end of the row instead of
  // reaching in front of it.
  EXPECT_EQ(RatePicture::foxColour(-1), RatePicture::foxColour(7));
}

}  // namespace
}  // namespace tamrelo::ui
