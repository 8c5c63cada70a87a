#include "hunt_schedule.h"

#include <array>
#include <cstdlib>
#include <optional>

namespace tamrelo::hunt {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kLongestMonthDays = 31;
// The months around now's in which the nearest start can lie: the candidates rise month
// by month, and the one just before now and the one just after it are always among these.
constexpr std::array<int, 3> kNearMonthShifts = {-1, 0, 1};

// `date` and `time` in `now`'s time zone.
QDateTime sameZoneAs(const QDateTime& now, QDate date, QTime time) {
  QDateTime moment = now;
  moment.setDate(date);
  moment.setTime(time);
  return moment;
}

}  // namespace

HuntStart huntStart(const HuntPlan& plan, const QDateTime& now) {
  const int day = plan.startDay;
  if (day < 1 || day > kLongestMonthDays) {
    return HuntStart::failure({NoStartDate::Reason::NoSuchDay, day});
  }
  if (!QTime::isValid(plan.startHour, plan.startMinute, plan.startSecond)) {
    return HuntStart::failure({NoStartDate::Reason::NoSuchTime, day});
  }
  const QTime time(plan.startHour, plan.startMinute, plan.startSecond);
  const QDate nowsMonth(now.date().year(), now.date().month(), 1);

  std::optional<QDateTime> nearest;
  QDate nearestMonth;
  qint64 nearestDistanceMs = 0;
  for (const int shift : kNearMonthShifts) {
    const QDate month = nowsMonth.addMonths(shift);
    // A day the month lacks lies past its end, where the count of days runs on.
    const QDateTime candidate = sameZoneAs(now, month.addDays(day - 1), time);
    const qint64 distanceMs = std::llabs(now.msecsTo(candidate));
    // Equally far: the later one, which comes later in the loop.
    if (!nearest || distanceMs <= nearestDistanceMs) {
      nearest = candidate;
      nearestMonth = month;
      nearestDistanceMs = distanceMs;
    }
  }
  if (nearest->date().month() != nearestMonth.month()) {
    return HuntStart::failure({NoStartDate::Reason::MonthLacksDay, day, nearestMonth.year(),
                               nearestMonth.month()});
  }
  return HuntStart::success(*nearest);
}

seconds huntCycle(const HuntPlan& plan) {
  return seconds(static_cast<seconds::rep>(plan.foxCount) * plan.transmitTimeSeconds);
}

seconds huntLength(const HuntPlan& plan) { return huntCycle(plan) * plan.runs; }

QDateTime huntEnd(const HuntPlan& plan, const QDateTime& start) {
  return start.addSecs(huntLength(plan).count());
}

std::optional<QDateTime> huntEndNearest(const HuntPlan& plan, const QDateTime& now) {
  const HuntStart start = huntStart(plan, now);
  if (!start) return std::nullopt;
  return huntEnd(plan, start.value());
}

HuntSlot huntSlotAt(const HuntPlan& plan, const QDateTime& start, const QDateTime& moment) {
  const milliseconds elapsed(start.msecsTo(moment));
  HuntSlot slot;
  if (elapsed < milliseconds::zero()) {
    slot.phase = HuntSlot::Phase::Before;
    slot.untilStart = -elapsed;
    return slot;
  }
  // A hunt without foxes, turns or runs has no length: it is over as it begins, and the
  // divisions below never see a zero.
  if (elapsed >= huntLength(plan)) {
    slot.phase = HuntSlot::Phase::After;
    return slot;
  }
  const milliseconds cycle = huntCycle(plan);
  const milliseconds turn = seconds(plan.transmitTimeSeconds);
  slot.phase = HuntSlot::Phase::During;
  slot.run = static_cast<int>(elapsed / cycle) + 1;
  slot.intoCycle = elapsed % cycle;
  slot.fox = static_cast<int>(slot.intoCycle / turn) + 1;
  slot.left = turn - slot.intoCycle % turn;
  return slot;
}

}  // namespace tamrelo::hunt
