#include "hunt_rate_view.h"

#include <algorithm>
#include <cmath>

#include "ui/texts/fox_rate_text.h"
#include "ui/texts/hunt_text.h"

namespace tamrelo::ui {
namespace {

constexpr double kMsPerSecond = 1000;

// The scale: at least ±2 × tolerance, a little room beyond the farthest point and end,
// at most this many marks either side of 0.
constexpr double kLeastScaleTolerances = 2.0;
constexpr double kScaleHeadroom = 1.08;
constexpr double kScaleWithoutAnythingSeconds = 1.0;
constexpr int kMostTicksEachSide = 3;
// A figure within this share of a step counts as on it (what floating point leaves over).
constexpr double kOnAStep = 1e-9;

bool usable(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

// How far from 0 a point reaches with its ±; 0 for what is no number.
double reach(const RatePoint& point) {
  if (!std::isfinite(point.offsetSeconds)) return 0.0;
  const double plusMinus =
      std::isfinite(point.uncertaintySeconds) ? std::abs(point.uncertaintySeconds) : 0.0;
  return std::abs(point.offsetSeconds) + plusMinus;
}

// The decimals a mark of `step` needs: none for whole seconds, one for 0,5 s, two for
// 0,05 s.
int decimalsOf(double step) {
  return std::max(0, -static_cast<int>(std::floor(std::log10(step) + kOnAStep)));
}

RatePoint pointOf(const hunt::OffsetAt& offset) {
  return {offset.at.toMSecsSinceEpoch(), offset.offsetMs / kMsPerSecond,
          offset.uncertaintyMs / kMsPerSecond};
}

}  // namespace

RateScale rateScaleFor(double toleranceSeconds, const std::vector<RatePictureFox>& foxes) {
  double farthest = 0.0;
  for (const RatePictureFox& fox : foxes) {
    for (const RatePoint& point : fox.points) farthest = std::max(farthest, reach(point));
    if (fox.atEnd) farthest = std::max(farthest, reach(*fox.atEnd));
  }
  double need = farthest * kScaleHeadroom;
  if (usable(toleranceSeconds)) need = std::max(need, kLeastScaleTolerances * toleranceSeconds);
  if (!usable(need)) need = kScaleWithoutAnythingSeconds;
  // The smallest step of 1, 2 or 5 times a power of ten that reaches it in three.
  const double power = std::pow(10.0, std::floor(std::log10(need / kMostTicksEachSide)));
  double step = 10 * power;
  for (const double times : {1.0, 2.0, 5.0}) {
    if (need <= times * power * kMostTicksEachSide * (1 + kOnAStep)) {
      step = times * power;
      break;
    }
  }
  const double steps = std::max(1.0, std::ceil(need / step - kOnAStep));
  return {steps * step, step};
}

RatePictureValues ratePictureFor(const hunt::HuntRecord& record,
                                 const std::vector<hunt::FoxCourse>& courses,
                                 const std::optional<QDateTime>& huntEnd) {
  RatePictureValues values;
  values.toleranceSeconds = record.plan.endToleranceMs / kMsPerSecond;
  values.toleranceLabel = toleranceText(record.plan.endToleranceMs);
  std::optional<QDateTime> from;
  std::optional<QDateTime> latest;
  const std::size_t count = std::min(record.rows.size(), courses.size());
  for (std::size_t i = 0; i < count; ++i) {
    const hunt::FoxCourse& course = courses.at(i);
    if (course.sinceSet.empty()) continue;
    RatePictureFox fox;
    fox.name = scheduleFoxText(record.rows.at(i).fox);
    for (const hunt::OffsetAt& point : course.sinceSet) fox.points.push_back(pointOf(point));
    if (course.atEnd) {
      fox.atEnd = pointOf(*course.atEnd);
      fox.leavesBand = hunt::leavesTolerance(*course.atEnd, record.plan.endToleranceMs);
    }
    const QDateTime& first = course.sinceSet.front().at;
    const QDateTime& last = course.sinceSet.back().at;
    if (!from || first < *from) from = first;
    if (!latest || last > *latest) latest = last;
    values.foxes.push_back(std::move(fox));
  }
  const QDateTime start = from.value_or(record.begunAt);
  // The axis reaches the end, or the newest point when the end lies before it or is none.
  QDateTime until = huntEnd.value_or(latest.value_or(start));
  if (latest && *latest > until) until = *latest;
  values.fromMs = start.toMSecsSinceEpoch();
  values.untilMs = std::max(until.toMSecsSinceEpoch(), values.fromMs);
  values.fromLabel = ratePictureTimeText(start);
  values.untilLabel = huntEnd ? ratePictureEndText(*huntEnd) : ratePictureTimeText(until);
  const RateScale scale = rateScaleFor(values.toleranceSeconds, values.foxes);
  values.scaleSeconds = scale.halfSeconds;
  const int decimals = decimalsOf(scale.stepSeconds);
  const auto steps = std::lround(scale.halfSeconds / scale.stepSeconds);
  for (long k = 1; k <= steps; ++k) {
    const double seconds = static_cast<double>(k) * scale.stepSeconds;
    values.ticks.push_back({seconds, rateAxisText(seconds, decimals)});
    values.ticks.push_back({-seconds, rateAxisText(-seconds, decimals)});
  }
  return values;
}

}  // namespace tamrelo::ui
