/*
 * Turns clock polls and their replies into a measurement of the transmitter's offset and rate.
 * pollDelay asks the estimator where in the PC's second the next query should arrive and remembers
 * when it planned the query to leave; replyCame compares that plan with the real departure, feeds
 * the sample to the estimator and rebuilds the published value. pollDelay therefore comes before
 * the poll whose reply is handed to replyCame.
 */
#include "clock_measurement.h"

#include "protocol/clock_reply.h"

#include <QDebug>
#include <QDebugStateSaver>

#include <algorithm>
#include <cmath>

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetEstimator::Ms;

constexpr Ms kPcClockStepMs = 1;  // QDateTime's resolution

Ms msBetween(ClockMeasurement::SteadyTime from, ClockMeasurement::SteadyTime to) {
  return std::chrono::duration<Ms, std::milli>(to - from).count();
}

}  // namespace

std::chrono::milliseconds ClockMeasurement::pollDelay(const QDateTime& pcNow) {
  // A plan left by a poll that got no usable reply must not be matched with this poll's departure.
  plannedLeftPc_.reset();
  const auto phase = estimator_.nextProbePhase();
  if (!phase) return std::chrono::milliseconds{0};
  const Ms pc = localMs(pcNow);
  const Ms wait = msUntilArrivalAt(pc, *phase);
  if (wait >= static_cast<Ms>(kPollInterval.count())) return std::chrono::milliseconds{0};
  // A timer fires late, and the PC clock reads up to a millisecond behind: aim earlier by
  // how late the last probes left.
  const auto delay = std::chrono::milliseconds{std::llround(wait - lateness_.ms())};
  // Without a timer no plan is kept, so a poll sent at once teaches lateness_ nothing.
  if (delay.count() <= 0) return std::chrono::milliseconds{0};
  plannedLeftPc_ = pc + static_cast<Ms>(delay.count());
  return delay;
}

bool ClockMeasurement::replyCame(const protocol::ReplyBuffer& reply, SteadyTime queryLeft,
                                 SteadyTime firstByte, SteadyTime steadyNow,
                                 const QDateTime& pcNow) {
  // Bytes that began before the query left cannot be its reply.
  if (firstByte < queryLeft) return false;
  const auto clock = protocol::readClockReply(reply);
  if (!clock) return false;  // not a clock: nothing to measure
  // The PC clock reads whole milliseconds, half a millisecond behind on average.
  const Ms now = localMs(pcNow) + kPcClockStepMs / 2;
  // Steady-clock ages are taken off the PC time: with pcNow at 5000 ms, a query that left 30 ms
  // ago lies at 4970.5.
  const Ms queryLeftPc = now - msBetween(queryLeft, steadyNow);
  if (plannedLeftPc_) lateness_.left(*plannedLeftPc_, queryLeftPc);
  plannedLeftPc_.reset();
  estimator_.add({queryLeftPc, now - msBetween(firstByte, steadyNow),
                  clock.value().secondOfDay()});
  Measurement measured;
  measured.state = Measurement::State::Measuring;
  // Asked first, because a clock that runs away can still have an estimate.
  if (estimator_.runsAway()) {
    measured.state = Measurement::State::TooFarOff;
  } else if (const auto estimate = estimator_.estimate()) {
    measured = {Measurement::State::Measured, estimate->offsetMs, estimate->uncertaintyMs,
                estimate->rateSecondsPerDay, estimate->rateUncertaintySecondsPerDay};
  }
  if (measured == value_) return false;
  value_ = measured;
  return true;
}

// lateness_ is kept: it tells how late probes leave here, whatever clock answers them.
void ClockMeasurement::restart() {
  estimator_.restart();
  plannedLeftPc_.reset();
  value_ = {};
}

QDebug operator<<(QDebug debug, const Measurement& measurement) {
  const QDebugStateSaver saver(debug);
  debug.nospace();
  switch (measurement.state) {
    case Measurement::State::NoReplyYet:
      debug << "no reply yet";
      break;
    case Measurement::State::Measuring:
      debug << "measuring";
      break;
    case Measurement::State::TooFarOff:
      debug << "too far off";
      break;
    case Measurement::State::Measured:
      debug << "offset " << measurement.offsetMs << " ms ± " << measurement.offsetUncertaintyMs;
      if (measurement.rateSecondsPerDay) {
        debug << ", rate " << *measurement.rateSecondsPerDay << " s/day ± "
              << measurement.rateUncertaintySecondsPerDay;
      }
      break;
  }
  return debug;
}

}  // namespace tamrelo::clock
