#pragma once

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

#include "hunt/hunt_record.h"
#include "hunt/hunt_schedule.h"
#include "ui/widgets/schedule_picture.h"

namespace tamrelo::ui {

// What the hunt window and its PDF show of the hunt's timing at a moment, apart from
// them so that tests feed it made-up moments.

// The Sendeplan's slots for a plan, with the marker where `now` lies in the cycle while
// the hunt runs (none before, after, or without a moment).
SchedulePictureValues schedulePictureFor(const hunt::HuntPlan& plan,
                                         const std::optional<hunt::HuntSlot>& now);

// The plan's line (with its end, the warning of a start in the past and what preparing
// for it has to heed), the line beside the Sendeplan and the Sendeplan itself, at `now`,
// for the record's own start (hunt::recordStart).
struct HuntScheduleView {
  QString planLine;
  QString nowLine;
  SchedulePictureValues picture;
};
HuntScheduleView huntScheduleView(const hunt::HuntRecord& record, const QDateTime& now);

// How long after `now` to show the view again: just after the PC clock's next second,
// when a countdown in whole seconds changes, so that it neither skips nor repeats one.
std::chrono::milliseconds scheduleRefreshDelay(const QDateTime& now);

}  // namespace tamrelo::ui
