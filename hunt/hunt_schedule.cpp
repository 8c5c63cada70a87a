/*
 * Turns a plan's day of the month and time of day into a dated start, and derives from it the end,
 * the preparation notes and whose turn it is at a moment. The start is checked for day, time of
 * day, month and skipped clock time in that order, so a failure names the first of these that does
 * not hold. Length, end and slot all build on one cycle, and no state is kept between calls.
 */
#include "hunt_schedule.h"

#include "clock/calendar.h"

#include <optional>

namespace tamrelo::hunt {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// `date` and `time` in `now`'s time zone; invalid where the clocks skip that time.
QDateTime sameZoneAs(const QDateTime& now, QDate date, QTime time) {
  // The copy carries the zone along; a QDateTime built from date and time alone would be in local
  // time.
  QDateTime moment = now;
  moment.setDate(date);
  moment.setTime(time);
  return moment;
}

}  // namespace

HuntStart huntStart(const HuntPlan& plan, const QDateTime& now) {
  const int day = plan.startDay;
  if (day < 1 || day > clock::kLongestMonthDays) {
    return HuntStart::failure({NoStartDate::Reason::NoSuchDay, day});
  }
  if (!QTime::isValid(plan.startHour, plan.startMinute, plan.startSecond)) {
    return HuntStart::failure({NoStartDate::Reason::NoSuchTime, day});
  }
  const QTime time(plan.startHour, plan.startMinute, plan.startSecond);
  const clock::DateOfDay date = clock::dateOfDay(day, time, now);
  if (!date) {
    return HuntStart::failure(
        {NoStartDate::Reason::MonthLacksDay, day, date.error().year, date.error().month});
  }
  const QDateTime start = sameZoneAs(now, date.value(), time);
  if (!start.isValid()) {
    return HuntStart::failure(
        {NoStartDate::Reason::TimeSkipped, day, date.value().year(), date.value().month()});
  }
  return HuntStart::success(start);
}

HuntStart recordStart(const HuntRecord& record, const QDateTime& zoneOf) {
  return huntStart(record.plan, clock::inZoneOf(record.begunAt, zoneOf));
}

HuntStart recordStart(const HuntRecord& record) {
  return recordStart(record, record.begunAt.toLocalTime());
}

std::optional<QDateTime> recordEnd(const HuntRecord& record, const QDateTime& zoneOf) {
  const HuntStart start = recordStart(record, zoneOf);
  if (!start) return std::nullopt;
  return huntEnd(record.plan, start.value());
}

StartNotes startNotes(const QDateTime& start, const QDateTime& now) {
  StartNotes notes;
  if (!start.isValid() || now >= start) return notes;
  const QDateTime here = clock::inZoneOf(now, start);
  // An empty optional also differs from 0, so a day count that cannot be told raises the note just
  // as a late one does.
  const std::optional<int> late =
      clock::startLateDays(here.date().day(), here.date(), start.date());
  notes.monthEndBefore = late != 0;
  // With now at +3600 and the start at +7200 from UTC this gives +3600.
  notes.clockChangeS = start.offsetFromUtc() - here.offsetFromUtc();
  return notes;
}

seconds huntCycle(const HuntPlan& plan) {
  // The cast comes first so that the product is formed in the wide type of seconds, not in int.
  return seconds(static_cast<seconds::rep>(plan.foxCount) * plan.transmitTimeSeconds);
}

seconds huntLength(const HuntPlan& plan) { return huntCycle(plan) * plan.runs; }

QDateTime huntEnd(const HuntPlan& plan, const QDateTime& start) {
  return start.addSecs(huntLength(plan).count());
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
  // With 5 foxes of 60 s and 430 s elapsed, the cycle is 300 s: run 430 / 300 + 1 = 2, 130 s into
  // the cycle, fox 130 / 60 + 1 = 3, with 60 - 10 = 50 s left. At a turn's first moment the
  // remainder is 0, so the whole turn is left.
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
