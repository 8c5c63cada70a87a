#pragma once

#include "clock_offset_estimator.h"

#include <QDateTime>

namespace tamrelo::clock {

// The PC's local clock in ms, running on across midnight and the days, as the
// estimator takes it.
ClockOffsetEstimator::Ms localMs(const QDateTime& time);

// When a probe should leave so that its query reaches the transmitter where its second
// changes: the method the clock test and the hunt's offset finder share.

// How many ms from the PC's moment `pcNowMs` (localMs) a query must wait before it leaves
// so that its byte arrives at the phase `arrivalPhaseMs` (0..999) of the PC's second:
// 0 up to a second.
ClockOffsetEstimator::Ms msUntilArrivalAt(ClockOffsetEstimator::Ms pcNowMs,
                                          ClockOffsetEstimator::Ms arrivalPhaseMs);

// How late a probe's query leaves after the moment its timer was set for, on average
// over the last few probes: timers fire late, by a steady few milliseconds on a busy
// machine, and the PC clock that planned it reads up to a millisecond behind.
class ProbeLateness {
 public:
  using Ms = ClockOffsetEstimator::Ms;
  // A lateness beyond this is a stall, not the timer's habit.
  static constexpr Ms kMaxLatenessMs = 20.0;
  static constexpr double kWeight = 0.25;  // of the newest probe

  void left(Ms planned, Ms actual);
  Ms ms() const { return latenessMs_; }

 private:
  Ms latenessMs_ = 0;
};

}  // namespace tamrelo::clock
