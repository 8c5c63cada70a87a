#include "calendar.h"

#include <QTimeZone>

#include <array>
#include <cstdlib>

namespace tamrelo::clock {
namespace {

constexpr qint64 kSecondMs = 1000;
// The months around now's in which the date nearest to now can lie.
constexpr std::array<int, 3> kNearMonthShifts = {-1, 0, 1};
// The dates around the wall moment's on which a time of day can lie nearest to it.
constexpr std::array<int, 3> kNearDayShifts = {-1, 0, 1};

// A date and time as a wall clock shows them, on a scale that no zone moves.
QDateTime wallAt(const QDate& date, const QTime& time) {
  return QDateTime(date, time, QTimeZone::utc());
}

}  // namespace

DateOfDay dateOfDay(int day, QTime time, const QDateTime& now) {
  const QDateTime wallNow = wallAt(now.date(), now.time());
  const QDate thisMonth(now.date().year(), now.date().month(), 1);

  struct Candidate {
    QDate date;
    bool lacking;  // this month's missing day, counted on past its end
  };
  std::array<Candidate, kNearMonthShifts.size() + 1> candidates{};
  std::size_t count = 0;
  for (const int shift : kNearMonthShifts) {
    const QDate month = thisMonth.addMonths(shift);
    if (day <= month.daysInMonth()) {
      candidates.at(count++) = {QDate(month.year(), month.month(), day), false};
    }
  }
  // A month that is over has let its missing day pass: only this month's counts.
  if (day > thisMonth.daysInMonth()) candidates.at(count++) = {thisMonth.addDays(day - 1), true};

  const Candidate* nearest = nullptr;
  qint64 nearestMs = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Candidate& candidate = candidates.at(i);
    const qint64 distanceMs = std::llabs(wallNow.msecsTo(wallAt(candidate.date, time)));
    // Equally far: the later one.
    if (!nearest || distanceMs < nearestMs ||
        (distanceMs == nearestMs && candidate.date > nearest->date)) {
      nearest = &candidate;
      nearestMs = distanceMs;
    }
  }
  if (!nearest || nearest->lacking) {
    return DateOfDay::failure({thisMonth.year(), thisMonth.month()});
  }
  return DateOfDay::success(nearest->date);
}

std::optional<int> transmitterDaysUntil(int from, int to) {
  if (from < 1 || from > kLongestMonthDays || to < 1 || to > kLongestMonthDays) return std::nullopt;
  int days = 0;
  for (int day = from; day != to; ++days) {
    if (day == kLongestMonthDays) {
      day = 1;
    } else if (day <= kLastSureStepDay) {
      ++day;
    } else {
      return std::nullopt;
    }
  }
  return days;
}

std::optional<int> startLateDays(int transmitterDay, const QDate& today, const QDate& startDate) {
  const qint64 pcDays = today.daysTo(startDate);
  // A start more than a month ahead comes after the transmitter has passed its day once.
  if (pcDays < 0 || pcDays > kLongestMonthDays) return std::nullopt;
  const std::optional<int> transmitterDays = transmitterDaysUntil(transmitterDay, startDate.day());
  if (!transmitterDays) return std::nullopt;
  return *transmitterDays - static_cast<int>(pcDays);
}

PlacedTime placeTimeOfDay(int secondOfDay, const QDateTime& wall) {
  const QDateTime wallMoment = wallAt(wall.date(), wall.time());
  PlacedTime best;
  bool any = false;
  for (const int shift : kNearDayShifts) {
    const QDate date = wall.date().addDays(shift);
    // A second of the day beyond its end (hour 30 from a wrong set) runs on into the next.
    const qint64 aheadMs =
        wallMoment.msecsTo(wallAt(date, QTime(0, 0)).addMSecs(secondOfDay * kSecondMs));
    if (!any || std::llabs(aheadMs) < std::llabs(best.aheadMs)) {
      best = {date, aheadMs};
      any = true;
    }
  }
  return best;
}

std::optional<DayOff> dayOff(int dayRead, const QDate& dueDate) {
  if (dueDate.day() == dayRead) return std::nullopt;
  return DayOff{dayRead, dueDate};
}

QDateTime inZoneOf(const QDateTime& moment, const QDateTime& like) {
  switch (like.timeSpec()) {
    case Qt::TimeZone:
      return moment.toTimeZone(like.timeZone());
    case Qt::LocalTime:
      return moment.toLocalTime();
    case Qt::UTC:
      return moment.toUTC();
    case Qt::OffsetFromUTC:
      break;
  }
  return moment.toOffsetFromUtc(like.offsetFromUtc());
}

int wallShiftSeconds(const QDateTime& setAt, const QDateTime& at) {
  return inZoneOf(setAt, at).offsetFromUtc() - at.offsetFromUtc();
}

}  // namespace tamrelo::clock
