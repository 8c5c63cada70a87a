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
RatePictureValues ratePictureFor(const hunt::HuntRecord& record,
                                 const std::vector<hunt::FoxCourse>& courses,
                                 const std::optional<QDateTime>& huntEnd);

}  // namespace tamrelo::ui
