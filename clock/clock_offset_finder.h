#pragma once

#include "clock_offset_estimator.h"
#include "clock_reading.h"

#include <QDateTime>

#include <chrono>
#include <optional>

namespace tamrelo::clock {

// A fox clock's offset against the PC's, found to a tenth of a second or better by
// asking its clock several times in a row.
struct ClockOffset {
  enum class Outcome {
    Found,      // offsetMs within ± uncertaintyMs
    NotAClock,  // the fox answered with something else
    NoReply,    // the fox did not answer
  };
  Outcome outcome = Outcome::NoReply;
  double offsetMs = 0;       // the fox clock minus the PC's (positive: ahead); Found only
  double uncertaintyMs = 0;  // Found only

  bool operator==(const ClockOffset&) const = default;
};


// Finds a fox clock's offset against the PC's to a tenth of a second within a budget,
// from clock queries asked one right after the other (Session::readClock). No clock and
// no Qt object of its own: it is fed the readings and the moments, so tests feed it
// made-up ones.
//
// A query tells the fox's whole second only; the bracket narrows where a query sees the
// fox's second change. Queries asked back to back (a reply takes about 20 ms at 9600
// baud) see a change within a second of asking, and the two replies around it bracket
// the offset within about two replies' time. A query placed at the change (the
// estimator's nextProbePhase) would narrow it by halves but waits up to a second for
// each: four of them are needed for ±100 ms, more than the budget.
class ClockOffsetFinder {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Ms = ClockOffsetEstimator::Ms;

  // Found once the offset lies within ± this much: half the tenth of a second the hunt
  // asks for, so that a moment misread by a few milliseconds on a busy machine still
  // leaves it within. A bracket also narrows, without a change of second, as replies of
  // the same second go on coming; it reaches this after 0.9 s of them at the latest.
  static constexpr Ms kWantedUncertaintyMs = 50.0;
  // A fox that answers this often with no clock, and never with one, is no clock.
  static constexpr int kNotAClockReplies = 2;

  explicit ClockOffsetFinder(std::chrono::milliseconds budget);

  // Begins at `now`: the first query is due at once.
  void start(TimePoint now);
  // The reply to the last query (or none, by its deadline), taken at `now`.
  void take(const ClockReading& reading, TimePoint now);

  bool done() const { return result_.has_value(); }
  // When the next query is due; none once done.
  std::optional<TimePoint> askAt() const;
  // Done: Found (within kWantedUncertaintyMs, or the best bracket when the budget ran
  // out), NotAClock or NoReply.
  const std::optional<ClockOffset>& result() const { return result_; }

 private:
  std::chrono::milliseconds budget_;
  TimePoint startedAt_{};
  TimePoint askAt_{};
  ClockOffsetEstimator estimator_;
  bool anyClock_ = false;
  int notAClock_ = 0;
  std::optional<ClockOffset> result_;
};

// The PC's local clock in ms, running on across midnight and the days, as the
// estimator takes it.
ClockOffsetFinder::Ms localMs(const QDateTime& time);

}  // namespace tamrelo::clock
