#include "fox_rate.h"

#include "clock/calendar.h"
#include "fox_wall_time.h"

#include <algorithm>
#include <cmath>

namespace tamrelo::hunt {
namespace {

constexpr double kPerMillion = 1e6;

// What the runs tell of a fox's clock at a moment, in time order.
struct Event {
  QDateTime at;
  enum class Kind { Set, Offset } kind = Kind::Offset;
  // An offset found, or the offset a set left; none for a set that was not read back.
  std::optional<OffsetAt> point;
};

void addOffset(std::vector<Event>& events, const std::optional<ClockOffset>& offset,
               const std::optional<QDateTime>& at) {
  if (!offset || !at || offset->outcome != ClockOffset::Outcome::Found) return;
  events.push_back({*at, Event::Kind::Offset, OffsetAt{*at, offset->offsetMs, offset->uncertaintyMs}});
}

// The offset a set left: the PC's second when its check read it back there (as the
// frame's arrival allows), the whole seconds it read otherwise, nothing known without a
// check that read a clock.
std::optional<OffsetAt> setPoint(const QDateTime& at, const std::optional<ClockCheck>& check) {
  if (!check || check->outcome != ClockCheck::Outcome::Compared) return std::nullopt;
  if (check->aheadSeconds == 0) return OffsetAt{at, kClockSetOffsetMs, kClockSetUncertaintyMs};
  return OffsetAt{at, check->aheadSeconds * 1000.0, kWholeSecondUncertaintyMs};
}

// Every set and offset of fox `fox`. A run cut off by a kill still counts with what it
// recorded: an offset is kept only once found, and a set frame that left has set the
// fox's clock, read back or not.
std::vector<Event> eventsOf(int fox, const std::vector<FoxRunRecord>& runs) {
  std::vector<Event> events;
  for (const FoxRunRecord& run : runs) {
    if (run.fox != fox) continue;
    addOffset(events, run.clockBefore, run.clockBeforeAt);
    if (run.clockSetAt) {
      events.push_back({*run.clockSetAt, Event::Kind::Set, setPoint(*run.clockSetAt, run.clockSetCheck)});
    }
    addOffset(events, run.clockNow, run.clockNowAt);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.at < b.at; });
  return events;
}

double msBetween(const QDateTime& from, const QDateTime& to) {
  return static_cast<double>(from.msecsTo(to));
}

// The rate from a course's first point to the later point that tells it most narrowly.
std::optional<ClockRate> rateOf(const std::vector<OffsetAt>& points) {
  if (points.size() < 2) return std::nullopt;
  const OffsetAt& first = points.front();
  std::optional<ClockRate> best;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const OffsetAt& later = points.at(i);
    const double elapsedMs = msBetween(first.at, later.at);
    if (elapsedMs <= 0) continue;
    const ClockRate rate{(later.offsetMs - first.offsetMs) / elapsedMs * kPerMillion,
                         (later.uncertaintyMs + first.uncertaintyMs) / elapsedMs * kPerMillion,
                         first, later};
    if (!best || rate.uncertaintyPpm <= best->uncertaintyPpm) best = rate;
  }
  return best;
}

}  // namespace

FoxCourse foxCourse(int fox, const std::vector<FoxRunRecord>& runs,
                    const std::optional<QDateTime>& huntEnd) {
  FoxCourse course;
  // The points since each set in turn; before the first set, the offsets found since the
  // record began.
  std::vector<OffsetAt> points;
  for (const Event& event : eventsOf(fox, runs)) {
    if (event.kind == Event::Kind::Set) {
      if (auto rate = rateOf(points)) course.rate = std::move(rate);
      points.clear();
    }
    if (event.point) points.push_back(*event.point);
  }
  if (auto rate = rateOf(points)) course.rate = std::move(rate);
  course.sinceSet = std::move(points);

  if (!course.rate || course.sinceSet.empty() || !huntEnd) return course;
  const OffsetAt& now = course.sinceSet.back();
  const double toEndMs = msBetween(now.at, *huntEnd);
  course.atEnd = OffsetAt{huntEnd->toUTC(), now.offsetMs + course.rate->ppm / kPerMillion * toEndMs,
                          now.uncertaintyMs +
                              course.rate->uncertaintyPpm / kPerMillion * std::abs(toEndMs)};
  // The fox keeps the wall time it was set to; the hunt ends on the PC's.
  if (const auto fixedAt = wallTimeFixedAt(fox, runs)) {
    course.atEnd->wallShiftS = clock::wallShiftSeconds(*fixedAt, *huntEnd);
  }
  return course;
}

std::vector<FoxCourse> foxCourses(const HuntRecord& record, const std::optional<QDateTime>& huntEnd) {
  std::vector<FoxCourse> courses;
  for (const FoxRow& row : record.rows) courses.push_back(foxCourse(row.fox, record.runs, huntEnd));
  return courses;
}

bool leavesTolerance(const OffsetAt& atEnd, double toleranceMs) {
  return std::abs(atEnd.wallOffsetMs()) > toleranceMs;
}

std::vector<OffAtEnd> foxesOffAtEnd(const HuntRecord& record, const std::vector<FoxCourse>& courses) {
  std::vector<OffAtEnd> off;
  const std::size_t count = std::min(record.rows.size(), courses.size());
  for (std::size_t i = 0; i < count; ++i) {
    const auto& atEnd = courses.at(i).atEnd;
    if (atEnd && leavesTolerance(*atEnd, record.plan.endToleranceMs)) {
      off.push_back({record.rows.at(i).fox, atEnd->wallOffsetMs()});
    }
  }
  return off;
}

}  // namespace tamrelo::hunt
