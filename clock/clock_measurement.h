#pragma once

#include "clock_offset_estimator.h"
#include "probe_timing.h"
#include "protocol/reply_buffer.h"

#include <QDateTime>
#include <QMetaType>

#include <chrono>
#include <optional>

class QDebug;

namespace tamrelo::clock {

// The clock test's measurement of the transmitter's clock against the PC's, from its
// polls' replies.
struct Measurement {
  enum class State {
    NoReplyYet,  // no poll's reply since the polling started, a set, or a port change
    Measuring,   // replies came, the offset is not yet bracketed within 10 ms
    Measured,    // the offset, and from a minute of measurement on the rate
    TooFarOff,   // the clock runs faster or slower than can be followed (more than
                 // ClockOffsetEstimator::kMaxRatePpm off): no figure can be trusted
  };
  State state = State::NoReplyYet;
  double offsetMs = 0;             // the transmitter's clock minus the PC's
  double offsetUncertaintyMs = 0;  // the offset lies within ± this much
  // How many seconds a day the transmitter's clock gains (negative: loses), and within
  // ± how many it lies; none before a minute of measurement.
  std::optional<double> rateSecondsPerDay;
  double rateUncertaintySecondsPerDay = 0;

  bool operator==(const Measurement&) const = default;
};

// For the log and for test messages.
QDebug operator<<(QDebug debug, const Measurement& measurement);


// The clock test's measurement of the transmitter's clock: places its polls where the
// transmitter's second is thought to change, and feeds each poll and its reply to the
// estimator as moments of the PC clock.
class ClockMeasurement {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  // The clock test's tick.
  static constexpr std::chrono::milliseconds kPollInterval{250};
  static constexpr double kQueryByteMs = ClockOffsetEstimator::kQueryByteMs;

  // How long a poll due at `pcNow` waits so that its query reaches the transmitter where
  // its second is thought to change; zero when that moment lies beyond this tick.
  std::chrono::milliseconds pollDelay(const QDateTime& pcNow);
  // The reply to a poll whose query began to leave at `queryLeft` and whose first byte
  // came at `firstByte`; `steadyNow` and `pcNow` are read together. True when the
  // measurement changed.
  bool replyCame(const protocol::ReplyBuffer& reply, SteadyTime queryLeft, SteadyTime firstByte,
                 SteadyTime steadyNow, const QDateTime& pcNow);
  // Starts again: the transmitter's clock was set, or the port closed.
  void restart();

  // NoReplyYet before the first reply that is a clock.
  const Measurement& value() const { return value_; }

 private:
  using Ms = ClockOffsetEstimator::Ms;
  ClockOffsetEstimator estimator_;
  std::optional<Ms> plannedLeftPc_;  // when the pending probe's timer was due
  ProbeLateness lateness_;
  Measurement value_;
};

}  // namespace tamrelo::clock

Q_DECLARE_METATYPE(tamrelo::clock::Measurement)
