/*
 * Turns a hunt's record and a moment into the lines and the picture to show, keeping no state
 * between calls. huntScheduleView settles the start first; only a valid one leads to a slot, which
 * gives both the line for now and the picture's marker.
 */
#include "hunt_schedule_view.h"

#include <chrono>

#include "hunt_rows.h"
#include "ui/texts/hunt_text.h"

namespace tamrelo::ui {
namespace {

constexpr std::chrono::milliseconds kSecond(1000);
// Past the second's turn by this much, so that a timer a little early still lands in
// the new second.
constexpr std::chrono::milliseconds kAfterTheSecond(20);

}  // namespace

SchedulePictureValues schedulePictureFor(const hunt::HuntPlan& plan,
                                         const std::optional<hunt::HuntSlot>& now) {
  SchedulePictureValues values;
  const std::chrono::seconds turn(plan.transmitTimeSeconds);
  // Fox k sends from (k-1) to k turns into the cycle: with 60 s a turn, fox 3 from 120 s to 180 s.
  for (int fox = 1; fox <= plan.foxCount; ++fox) {
    values.turns.push_back({scheduleFoxText(fox), QString::number(fox),
                            cycleTimeText(turn * (fox - 1)), cycleTimeText(turn * fox)});
  }
  const auto cycle = std::chrono::duration<double, std::milli>(hunt::huntCycle(plan));
  // The marker is a share of the cycle, 90 s into 300 s giving 0.3. A cycle of length 0 gets none,
  // which avoids dividing by it.
  if (now && now->phase == hunt::HuntSlot::Phase::During && cycle.count() > 0) {
    values.now = std::chrono::duration<double, std::milli>(now->intoCycle) / cycle;
  }
  return values;
}

HuntScheduleView huntScheduleView(const hunt::HuntRecord& record, const QDateTime& now) {
  const hunt::HuntPlan& plan = record.plan;
  const hunt::HuntStart start = hunt::recordStart(record, now);
  HuntScheduleView view;
  view.planLine = huntPlanText(plan, start, startIsPast(start, now),
                               start ? hunt::startNotes(start.value(), now) : hunt::StartNotes{});
  if (!start) {
    view.nowLine = huntNowWithoutStartText(start.error());
    view.picture = schedulePictureFor(plan, std::nullopt);
    return view;
  }
  const hunt::HuntSlot slot = hunt::huntSlotAt(plan, start.value(), now);
  view.nowLine = huntNowText(slot);
  view.picture = schedulePictureFor(plan, slot);
  return view;
}

// At .250 of a second this gives 1000 - 250 + 20 = 770 ms; the result lies between 21 and 1020 ms.
std::chrono::milliseconds scheduleRefreshDelay(const QDateTime& now) {
  return kSecond - std::chrono::milliseconds(now.time().msec()) + kAfterTheSecond;
}

}  // namespace tamrelo::ui
