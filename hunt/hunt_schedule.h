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
// day, at the start's time of day, that lies nearest to `now` (clock::dateOfDay: the 1st,
// seen on the 30th, lies ahead in the next month; the 17th, seen on the 18th, was
// yesterday; equally far ahead and behind, it lies ahead: foxes are prepared for a hunt
// to come). A month that lacks the day (the 31st in April) counts as having it just past
// its end while it lasts, and is named instead of a date when that is nearest; once it is
// over, the next month that has the day is taken. A day or a time of day that no month
// has (day 0 or 32, hour 24) gives no start, nor does a time that a change to summer
// time skips on that date (02:30 on the last Sunday of March in Europe/Berlin).
struct NoStartDate {
  enum class Reason {
    MonthLacksDay,  // `year`/`month` is the nearest month, and it has no day `day`
    NoSuchDay,      // `day` lies outside 1..31
    NoSuchTime,     // the start's hour, minute or second lies outside a day
    TimeSkipped,    // on `year`-`month`-`day` the clocks skip the start's time of day
  };
  Reason reason = Reason::NoSuchDay;
  int day = 0;    // the plan's start day
  int year = 0;   // MonthLacksDay, TimeSkipped
  int month = 0;  // MonthLacksDay, TimeSkipped: 1..12
  bool operator==(const NoStartDate&) const = default;
};
using HuntStart = protocol::Result<QDateTime, NoStartDate>;

// The start nearest to `now`, in `now`'s time zone.
HuntStart huntStart(const HuntPlan& plan, const QDateTime& now);

// A record's own start: the one nearest to when the record was made (`begunAt`), not to
// the moment it is shown or saved, so that an old hunt keeps its dates. In the zone of
// `zoneOf` (the PC's local time where it is shown).
HuntStart recordStart(const HuntRecord& record, const QDateTime& zoneOf);
// The same in the PC's local time.
HuntStart recordStart(const HuntRecord& record);
// The record's end; none when its start is no date.
std::optional<QDateTime> recordEnd(const HuntRecord& record, const QDateTime& zoneOf);

// What preparing at `now` for a start that lies ahead has to heed; nothing once the start
// has come.
struct StartNotes {
  // A month's end lies before the start where a fox's day count is not sure (past the
  // 28th, 29th or 30th, clock::startLateDays): the foxes are to be checked on the day.
  bool monthEndBefore = false;
  // Summer time begins (+3600) or ends (−3600) before the start: a fox set now keeps
  // the wall time of now and is that much off at the start. 0: no change.
  int clockChangeS = 0;
  bool operator==(const StartNotes&) const = default;
};
StartNotes startNotes(const QDateTime& start, const QDateTime& now);

// One cycle: every fox's turn once, N·T.
std::chrono::seconds huntCycle(const HuntPlan& plan);
// The whole hunt: runs × N × T.
std::chrono::seconds huntLength(const HuntPlan& plan);
// When the last fox's last turn ends: start + runs × N × T.
QDateTime huntEnd(const HuntPlan& plan, const QDateTime& start);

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
