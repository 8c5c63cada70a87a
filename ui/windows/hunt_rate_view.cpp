#include "hunt_rate_view.h"

#include <algorithm>

#include "ui/texts/fox_rate_text.h"
#include "ui/texts/hunt_text.h"

namespace tamrelo::ui {
namespace {

constexpr double kMsPerSecond = 1000;

RatePoint pointOf(const hunt::OffsetAt& offset) {
  return {offset.at.toMSecsSinceEpoch(), offset.offsetMs / kMsPerSecond,
          offset.uncertaintyMs / kMsPerSecond};
}

}  // namespace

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
  return values;
}

}  // namespace tamrelo::ui
