#pragma once

#include "protocol/result.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

namespace tamrelo::clock {

// What day and hour it is for a transmitter, whose clock keeps a day of the month, an
// hour, a minute and a second: no month, no year, no summer time. The hunt's plan (which
// date a start day means) and the check of a fox's clock (whether its day is the PC's,
// and what follows for its start) take their calendar from here alone. Pure: every
// moment is given.

inline constexpr int kLongestMonthDays = 31;
// A transmitter steps its day by one up to the 28th and from the 31st to the 1st; past
// the 28th, 29th and 30th it may step to the next day or to the 1st, nobody knows which.
inline constexpr int kLastSureStepDay = 27;

// The month that has no day `day`: a start day that names it gives no date.
struct MonthWithoutDay {
  int year = 0;
  int month = 0;  // 1..12
  bool operator==(const MonthWithoutDay&) const = default;
};
using DateOfDay = protocol::Result<QDate, MonthWithoutDay>;

// The date that a day of the month `day` (1..31) at the time of day `time` means at the
// wall moment `now` (its date and time as the PC shows them): the date with that day
// nearest to now, in the month before, this month or the next (equally far ahead and
// behind: ahead). While this month lacks the day (the 31st in April) it counts as lying
// just past the month's end, and when that is nearest the month is named instead of a
// date; once the month is over, its missing day has passed and the next month that has
// the day is taken (the 31st, seen on the 10th of May, is the 31st of May).
DateOfDay dateOfDay(int day, QTime time, const QDateTime& now);

// How many days a transmitter's day count takes from day `from` to day `to` (1..31), when
// every step on the way is sure; none when it steps past the 28th, 29th or 30th on the
// way, or a day lies outside 1..31. From the 31st the 1st is a day on.
std::optional<int> transmitterDaysUntil(int from, int to);

// How many days after `startDate` a transmitter that reads day `transmitterDay` on
// `today` reaches the start's day of the month (negative: before; 0: on the day); none
// when that is not sure (a step past the 28th, 29th or 30th on the way, or a start more
// than a month ahead) or the start lies before today. A transmitter set to the PC's day, with no unsure step before the start,
// starts on the day.
std::optional<int> startLateDays(int transmitterDay, const QDate& today, const QDate& startDate);

// A transmitter's time of day placed on the date where it lies nearest to the PC's wall
// moment `wall` (its date and time of day as the transmitter's clock would show them): the
// transmitter's moment, counted across midnight.
struct PlacedTime {
  QDate date;        // the date of the transmitter's moment: its day of the month is due
  qint64 aheadMs = 0;  // the transmitter's moment minus `wall`
  bool operator==(const PlacedTime&) const = default;
};
PlacedTime placeTimeOfDay(int secondOfDay, const QDateTime& wall);

// A transmitter's day of the month that is not the PC's for its moment: it reads
// `dayRead` where the PC's calendar gives `dueDate`.
struct DayOff {
  int dayRead = 0;
  QDate dueDate;
  bool operator==(const DayOff&) const = default;
};
// None when `dayRead` is `dueDate`'s day.
std::optional<DayOff> dayOff(int dayRead, const QDate& dueDate);

// A transmitter's clock keeps the wall time it was set to. How far the wall time at
// `setAt` (in `at`'s zone) lies ahead of the wall time at `at`, in seconds: +3600 for a
// clock set in summer time and read in winter time, −3600 the other way, 0 without a
// change of summer time between them.
int wallShiftSeconds(const QDateTime& setAt, const QDateTime& at);

// `moment` in the zone (or spec) of `like`.
QDateTime inZoneOf(const QDateTime& moment, const QDateTime& like);

}  // namespace tamrelo::clock
