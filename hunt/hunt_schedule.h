#pragma once

#include <QDateTime>
#include <chrono>
#include <optional>

#include "hunt/hunt_record.h"
#include "protocol/result.h"

namespace tamrelo::hunt {

// When a hunt runs and who sends at a moment. The foxes take turns on one frequency:
// fox k sends for the transmit time T from the start + (k−1)·T, again every N·T (one
// cycle), for the plan's number of runs. Pure: every moment is given, none is read.

// The plan holds a start day of the month, not a month: the start is the date with that
// day, at the start's time of day, that lies nearest to `now` (the 1st, seen on the 30th,
// lies ahead in the next month; the 17th, seen on the 18th, was yesterday). Equally far
// ahead and behind, it lies ahead: foxes are prepared for a hunt to come.
//
// A month that lacks the day (the 31st in April, the 30th in February) counts as having
// it just past its end, so that the 31st seen on the 29th of April falls into April all
// the same: that month is then named instead of a date. A day or a time of day that no
// month has (day 0 or 32, hour 24) gives no start either.
struct NoStartDate {
  enum class Reason {
    MonthLacksDay,  // `year`/`month` is the nearest month, and it has no day `day`
    NoSuchDay,      // `day` lies outside 1..31
    NoSuchTime,     // the start's hour, minute or second lies outside a day
  };
  Reason reason = Reason::NoSuchDay;
  int day = 0;    // the plan's start day
  int year = 0;   // MonthLacksDay only
  int month = 0;  // MonthLacksDay only: 1..12
  bool operator==(const NoStartDate&) const = default;
};
using HuntStart = protocol::Result<QDateTime, NoStartDate>;

// The start nearest to `now`, in `now`'s time zone.
HuntStart huntStart(const HuntPlan& plan, const QDateTime& now);

// One cycle: every fox's turn once, N·T.
std::chrono::seconds huntCycle(const HuntPlan& plan);
// The whole hunt: runs × N × T.
std::chrono::seconds huntLength(const HuntPlan& plan);
// When the last fox's last turn ends: start + runs × N × T.
QDateTime huntEnd(const HuntPlan& plan, const QDateTime& start);

// When the hunt whose start lies nearest to `now` ends; none when its start is no date.
std::optional<QDateTime> huntEndNearest(const HuntPlan& plan, const QDateTime& now);

// Where a moment lies in a hunt that begins at `start`.
struct HuntSlot {
  enum class Phase {
    Before,  // the start lies ahead: `untilStart`
    During,  // fox `fox` sends, in run `run`, for `left` more
    After,   // the last turn has ended
  };
  Phase phase = Phase::Before;
  std::chrono::milliseconds untilStart{0};  // Before: how long until the start
  int fox = 0;                              // During: who sends, 1..N
  int run = 0;                              // During: which run, 1..runs
  std::chrono::milliseconds left{0};        // During: how long this turn still lasts, > 0
  std::chrono::milliseconds intoCycle{0};   // During: how far into the cycle, < N·T
  bool operator==(const HuntSlot&) const = default;
};

// The start's moment itself is the first fox's; the end's moment is after the hunt.
HuntSlot huntSlotAt(const HuntPlan& plan, const QDateTime& start, const QDateTime& moment);

}  // namespace tamrelo::hunt
