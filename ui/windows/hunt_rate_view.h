#pragma once

#include <QDateTime>
#include <optional>
#include <vector>

#include "hunt/fox_rate.h"
#include "hunt/hunt_record.h"
#include "ui/widgets/rate_picture.h"

namespace tamrelo::ui {

// What the hunt window and its PDF draw as "Gang der Füchse": each fox's course from its
// last clock set (hunt/fox_rate.h) against the band of the plan's end tolerance, on a
// time axis from the earliest of those sets to the hunt's end. Apart from them, so that
// tests feed it made-up courses. A fox with no point since its last set is left out; with
// none at all the axis runs from when the record was made.
// Its value axis follows the foxes (rateScaleFor), marked at each step.
RatePictureValues ratePictureFor(const hunt::HuntRecord& record,
                                 const std::vector<hunt::FoxCourse>& courses,
                                 const std::optional<QDateTime>& huntEnd);

// The value axis of "Gang der Füchse", symmetric around 0: it holds every fox's points
// and its end with their ±, with a little room beyond the farthest so that its dot shows
// whole, and at least twice the tolerance, so that the band takes at most half the
// height and a fox just outside it shows as outside. It is marked every `stepSeconds` (1,
// 2 or 5 times a power of ten), at most three marks either side, and reaches a whole
// number of steps. Without a usable tolerance the foxes alone decide; without either,
// ±1 s. What is no number counts not.
struct RateScale {
  double halfSeconds = 1.0;
  double stepSeconds = 0.5;
  bool operator==(const RateScale&) const = default;
};
RateScale rateScaleFor(double toleranceSeconds, const std::vector<RatePictureFox>& foxes);

}  // namespace tamrelo::ui
