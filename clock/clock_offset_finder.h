#pragma once

#include "calendar.h"
#include "clock_offset_estimator.h"
#include "clock_reading.h"
#include "probe_timing.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace tamrelo::clock {

// A fox clock's offset against the PC's, found to a few milliseconds by asking its clock
// several times within seconds. The fox's clock is read as the wall time it was set to
// (the PC's local time then, summer time or not), and the offset lies on one continuous
// time, UTC: a change of summer time since the set moves no offset, and is named apart
// (wallShiftS). Its day of the month is no part of the offset either: a fox whose day is
// not the PC's for its moment is out of step by that alone (dayOff).
struct ClockOffset {
  enum class Outcome {
    Found,      // offsetMs within ± uncertaintyMs
    NotAClock,  // the fox answered with something else
    NoReply,    // the fox did not answer
  };
  Outcome outcome = Outcome::NoReply;
  // The fox clock minus the PC's (positive: ahead), within half a day across midnight;
  // Found only. A record of an earlier version may hold whole days in it.
  double offsetMs = 0;
  double uncertaintyMs = 0;  // Found only: the offset lies within ± this much
  // Found only: the fox's day of the month, when it is not the one the PC's calendar
  // gives the fox's moment ("Tag 31 statt 1").
  std::optional<DayOff> dayOff{};
  // Found only: how far the wall time the fox was set to lies ahead of the PC's wall
  // time now, in seconds (+3600: set in summer time, read in winter time). Its clock
  // reads that much more ahead than offsetMs.
  int wallShiftS = 0;

  // The fox's clock against the PC's clock as both show it: the offset and the hour.
  double wallOffsetMs() const { return offsetMs + wallShiftS * 1000.0; }
  bool operator==(const ClockOffset&) const = default;
};

// Whether an offset found lies within a tolerance of the PC's clock as both show it
// (wallOffsetMs): only when the whole of its ± does, and its day is in step. A fox that
// answers slowly leaves a bracket so wide that it may lie either side of the tolerance:
// the measurement cannot tell.
enum class WithinTolerance {
  Within,      // offset ± uncertainty lies within ± the tolerance
  Outside,     // it lies wholly beyond it
  CannotTell,  // it reaches both sides
  NotFound,    // no offset (no reply, or no clock)
};
WithinTolerance withinTolerance(const ClockOffset& offset, double toleranceMs);


// Finds a fox clock's offset against the PC's to a few milliseconds within a budget,
// from clock queries (Session::readClock). No clock and no Qt object of its own: it is
// fed the readings and the moments, so tests feed it made-up ones.
//
// A query tells the fox's whole second only; the bracket narrows where a query sees the
// fox's second change. Queries asked back to back (a reply takes about 20 ms at 9600
// baud) see a change within a second of asking, and the two replies around it bracket
// the offset within about two replies' time. From then on each query is placed where
// the fox's second is thought to change, as the clock test places its probes
// (probe_timing.h), and halves the bracket down to the fox's reply delay: a prompt fox
// is found to ±10 ms within about two seconds, however far its crystal is off (the
// estimator allows for up to kMaxRatePpm). The fox's time of day is placed on the date
// where it lies nearest the PC's (calendar.h), so an offset across midnight is measured as
// such; its day of the month is then held against that date's (ClockOffset::dayOff).
class ClockOffsetFinder {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Ms = ClockOffsetEstimator::Ms;

  // A fox that answers this often with no clock, and never with one, is no clock.
  static constexpr int kNotAClockReplies = 2;
  // Queries go back to back until the bracket is this narrow, then to the change of the
  // fox's second: a query placed in a wider bracket waits up to a second to halve what
  // two replies back to back narrow at once.
  static constexpr Ms kPlaceFromMs = 100.0;
  // A bracket within this much of what the fox's reply delay allows is as narrow as it
  // gets, so that a slow fox is not asked on for nothing: between two probes a second
  // apart the rate's allowance (kMaxRatePpm) widens it by 2.5 ms either way.
  static constexpr Ms kFloorSlackMs = 5.0;

  // Ends Found once the offset lies within ± `wanted` (or as narrowly as the fox's reply
  // delay allows, when that is wider), or with the best it has once the `budget` is
  // spent.
  ClockOffsetFinder(std::chrono::milliseconds budget, std::chrono::milliseconds wanted);

  // Begins at `now`: the first query is due at once. `foxUtcOffsetS`: the offset from UTC
  // of the wall time the fox's clock was set to, in seconds; none: the PC's at each
  // reading (a fox set just now, or one nothing is known of).
  void start(TimePoint now, std::optional<int> foxUtcOffsetS = std::nullopt);
  // The reply to the last query (or none, by its deadline), taken at `now`.
  void take(const ClockReading& reading, TimePoint now);

  bool done() const { return result_.has_value(); }
  // When the next query is due; none once done.
  std::optional<TimePoint> askAt() const;
  // Done: Found (within the wanted ±, or the best bracket when the budget ran out),
  // NotAClock or NoReply.
  const std::optional<ClockOffset>& result() const { return result_; }

 private:
  // When the next query should leave, from the last reading: at once while the bracket
  // is wide, else so that it reaches the fox where its second changes. None when that
  // lies beyond the budget.
  std::optional<TimePoint> nextQuery(const ClockReading& reading, TimePoint now) const;
  void finishWithBracket();
  ClockOffset found(Ms offsetMs, Ms uncertaintyMs) const;
  // The PC's moment `pc` on the wall time the fox keeps, in ms since 1970 on that wall.
  Ms foxWallMs(const QDateTime& pc) const;
  int foxUtcOffsetS(const QDateTime& pc) const;
  // How narrow a bracket the fox's reply delay allows at best.
  Ms floorMs() const;

  std::chrono::milliseconds budget_;
  std::chrono::milliseconds wanted_;
  TimePoint startedAt_{};
  TimePoint askAt_{};
  std::optional<TimePoint> placedAt_;  // the last query's planned moment, when placed
  ProbeLateness lateness_;
  ClockOffsetEstimator estimator_;
  std::optional<int> foxUtcOffsetS_;
  // What the newest reading said of the fox's day and wall time.
  std::optional<DayOff> dayOff_;
  int wallShiftS_ = 0;
  bool anyClock_ = false;
  int notAClock_ = 0;
  std::optional<ClockOffset> result_;
};

}  // namespace tamrelo::clock
