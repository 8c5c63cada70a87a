// "Gang der Füchse" from a hunt's record: which foxes it draws, their points and ends in
// seconds, the band, the time axis with its labels, and the value axis that follows the
// foxes.
#include "ui/windows/hunt_rate_view.h"

#include <gtest/gtest.h>

#include <limits>

namespace tamrelo::ui {
namespace {

const QDateTime kEvening(QDate(2026, 12, 18), QTime(20, 15), Qt::LocalTime);
const QDateTime kEnd(QDate(2026, 12, 19), QTime(12, 45), Qt::LocalTime);

// The hunt begins at 20:05, ten minutes before kEvening. The gap lets the tests tell an axis that
// starts at the first set from one that starts with the hunt.
hunt::HuntRecord threeFoxes() {
  hunt::HuntRecord record;
  record.plan.foxCount = 3;
  record.plan.endToleranceMs = 800;
  record.begunAt = kEvening.addSecs(-600);
  for (int fox = 1; fox <= 3; ++fox) {
    hunt::FoxRow row;
    row.fox = fox;
    record.rows.push_back(row);
  }
  return record;
}

// Milliseconds and UTC go in; the picture gives seconds, and its labels show local time.
hunt::OffsetAt offset(const QDateTime& at, double ms, double plusMinusMs) {
  return {at.toUTC(), ms, plusMinusMs};
}

TEST(RatePictureFor, DrawsEachFoxSinceItsSetAgainstTheTolerancesBand) {
  const hunt::HuntRecord record = threeFoxes();
  // Fox 1 set at 20:15 and checked at 21:15, ending 1.2 s ahead: beyond ±0.8 s. Fox 2 set
  // later, not yet checked. Fox 3 nothing.
  hunt::FoxCourse first;
  first.sinceSet = {offset(kEvening, -2, 3), offset(kEvening.addSecs(3600), 80, 8)};
  // The rate follows from the two points: from -2 to 80 ms is 82 ms in 3600 s, or 22.8 millionths.
  // Carried on over the 16.5 hours to kEnd it would give about 1.35 s, so the 1.2 s expected below
  // can only come from atEnd.
  first.rate = hunt::ClockRate{22.8, 3, first.sinceSet.front(), first.sinceSet.back()};
  first.atEnd = offset(kEnd, 1200, 60);
  hunt::FoxCourse second;
  second.sinceSet = {offset(kEvening.addSecs(1800), -2, 3)};
  // The courses stand in the order of the record's rows. The third is empty and gets no entry in
  // the picture, hence two foxes for three rows.
  const RatePictureValues values = ratePictureFor(record, {first, second, {}}, kEnd.toUTC());

  EXPECT_EQ(values.fromMs, kEvening.toMSecsSinceEpoch());
  EXPECT_EQ(values.untilMs, kEnd.toMSecsSinceEpoch());
  EXPECT_EQ(values.fromLabel, "18.12. 20:15");
  EXPECT_EQ(values.untilLabel, "Ende 19.12. 12:45");
  EXPECT_DOUBLE_EQ(values.toleranceSeconds, 0.8);
  EXPECT_EQ(values.toleranceLabel, "±0,8 s");
  ASSERT_EQ(values.foxes.size(), 2u);
  const RatePictureFox& one = values.foxes.at(0);
  EXPECT_EQ(one.name, "Fuchs 1");
  ASSERT_EQ(one.points.size(), 2u);
  EXPECT_EQ(one.points.at(1), (RatePoint{kEvening.addSecs(3600).toMSecsSinceEpoch(), 0.08, 0.008}));
  EXPECT_EQ(one.atEnd, (RatePoint{kEnd.toMSecsSinceEpoch(), 1.2, 0.06}));
  // 1.2 s is beyond the 0.8 s of the band even with its ±0.06 s taken off. Fox 2 has no end and so
  // does not count as leaving.
  EXPECT_TRUE(one.leavesBand);
  const RatePictureFox& two = values.foxes.at(1);
  EXPECT_EQ(two.name, "Fuchs 2");
  EXPECT_EQ(two.points.size(), 1u);
  EXPECT_FALSE(two.atEnd);
  EXPECT_FALSE(two.leavesBand);
  // Fox 1's end and its ± within ±2 s, marked every second.
  EXPECT_DOUBLE_EQ(values.scaleSeconds, 2.0);
  // Twice the tolerance is 1.6 s and fox 1 reaches 1.26 s, so whole steps of 1 s lead to 2 s. Zero
  // gets no tick, and the order matters to this comparison: outward from zero, plus before minus.
  EXPECT_EQ(values.ticks, (std::vector<RateTick>{
                              {1.0, "+1 s"}, {-1.0, "−1 s"}, {2.0, "+2 s"}, {-2.0, "−2 s"}}));
}

TEST(RateScaleFor, HoldsEveryFoxWithItsPlusMinusAndTheBandInWholeSteps) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const auto at = [](double seconds, double plusMinus = 0.02) {
    return RatePoint{0, seconds, plusMinus};
  };
  // The half height covers twice the tolerance and each finite value with its ±, rounded up to
  // whole steps; the steps here are 1, 2 or 5 times a power of ten. An end of -3.0 ± 0.6 reaches
  // 3.6, which steps of 2 round up to 4. A value right on a step goes one further: 2.0 ± 0 gives
  // 3, not 2, so that its dot is not cut. Without a usable tolerance or any points, 1 s is left.
  const struct {
    const char* name;
    double tolerance;
    std::vector<RatePoint> points;
    std::optional<RatePoint> end;
    RateScale scale;
  } cases[] = {
      {"nothing: twice the tolerance", 0.5, {}, std::nullopt, {1.0, 0.5}},
      {"points within twice the tolerance", 0.5, {at(0.3), at(-0.9)}, std::nullopt, {1.0, 0.5}},
      {"a point beyond it, with room for its dot", 0.5, {at(0.0), at(1.0)}, std::nullopt,
       {1.5, 0.5}},
      {"the ± of an end behind the PC", 0.5, {at(0.0)}, at(-3.0, 0.6), {4.0, 2.0}},
      {"far off: still inside", 0.5, {at(0.0)}, at(80.0), {100.0, 50.0}},
      {"a tolerance of seconds", 5.0, {at(1.0)}, std::nullopt, {10.0, 5.0}},
      {"a tenth of a second", 0.1, {at(0.05, 0.001)}, std::nullopt, {0.2, 0.1}},
      {"no usable tolerance: the points", kNaN, {at(2.0, 0.0)}, std::nullopt, {3.0, 1.0}},
      {"no usable tolerance, no points", -1.0, {}, std::nullopt, {1.0, 0.5}},
      {"what is no number counts not", 0.5, {at(kNaN), at(kInfinity), at(0.1, kInfinity)},
       at(-kInfinity), {1.0, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag for leaving the band stays false even for ends far outside it: the scale has to
    // come from the values alone.
    const RateScale scale = rateScaleFor(c.tolerance, {{"Fuchs 1", c.points, c.end, false}});
    // Steps such as 0.1 have no exact double, so the results are compared with a small margin.
    EXPECT_NEAR(scale.halfSeconds, c.scale.halfSeconds, 1e-9);
    EXPECT_NEAR(scale.stepSeconds, c.scale.stepSeconds, 1e-9);
  }
}

TEST(RatePictureFor, WithoutFoxesOrEndTheAxisStillRuns) {
  const hunt::HuntRecord record = threeFoxes();
  const RatePictureValues none = ratePictureFor(record, {{}, {}, {}}, kEnd.toUTC());
  EXPECT_TRUE(none.foxes.empty());
  // With no set to start from, the axis falls back to the beginning of the hunt.
  EXPECT_EQ(none.fromMs, record.begunAt.toMSecsSinceEpoch());
  EXPECT_EQ(none.untilMs, kEnd.toMSecsSinceEpoch());

  // A start that is no date gives no end: the axis reaches the newest point.
  hunt::FoxCourse checked;
  checked.sinceSet = {offset(kEvening, -2, 3), offset(kEvening.addSecs(600), 10, 8)};
  const RatePictureValues noEnd = ratePictureFor(record, {checked, {}, {}}, std::nullopt);
  EXPECT_EQ(noEnd.untilMs, kEvening.addSecs(600).toMSecsSinceEpoch());
  // The label is a bare time, without "Ende", because the axis stops at a check and not at the
  // hunt's end.
  EXPECT_EQ(noEnd.untilLabel, "18.12. 20:25");
}

}  // namespace
}  // namespace tamrelo::ui
