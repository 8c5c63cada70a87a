#pragma once

#include "clock_offset_estimator.h"
#include "clock_reading.h"
#include "probe_timing.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace tamrelo::clock {

// A fox clock's offset against the PC's, counted in days, hours, minutes and seconds,
// found to a few milliseconds by asking its clock several times within seconds.
struct ClockOffset {
  enum class Outcome {
    Found,      // offsetMs within ± uncertaintyMs
    NotAClock,  // the fox answered with something else
    NoReply,    // the fox did not answer
  };
  Outcome outcome = Outcome::NoReply;
  double offsetMs = 0;       // the fox clock minus the PC's (positive: ahead); Found only
  double uncertaintyMs = 0;  // Found only: the offset lies within ± this much

  bool operator==(const ClockOffset&) const = default;
};

// Whether an offset found lies within a tolerance of the PC's clock: only when the whole
// of its ± does. A fox that answers slowly leaves a bracket so wide that it may lie
// either side of the tolerance: the measurement cannot tell.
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
// estimator allows for up to kMaxRatePpm). The fox's day counts: a fox a day ahead at
// the right time is a day ahead.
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

  // Begins at `now`: the first query is due at once.
  void start(TimePoint now);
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
  // How narrow a bracket the fox's reply delay allows at best.
  Ms floorMs() const;

  std::chrono::milliseconds budget_;
  std::chrono::milliseconds wanted_;
  TimePoint startedAt_{};
  TimePoint askAt_{};
  std::optional<TimePoint> placedAt_;  // the last query's planned moment, when placed
  ProbeLateness lateness_;
  ClockOffsetEstimator estimator_;
  bool anyClock_ = false;
  int notAClock_ = 0;
  std::optional<ClockOffset> result_;
};

}  // namespace tamrelo::clock
