/*
 * Plans when a query leaves and learns how late it really does.
 */
#include "probe_timing.h"

#include <algorithm>
#include <cmath>

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetEstimator::Ms;

constexpr Ms kSecondMs = 1000;

}  // namespace

Ms localMs(const QDateTime& time) {
  return static_cast<Ms>(time.toMSecsSinceEpoch()) + time.offsetFromUtc() * kSecondMs;
}

Ms msUntilArrivalAt(Ms pcNowMs, Ms arrivalPhaseMs) {
  const Ms wait = std::fmod(arrivalPhaseMs - ClockOffsetEstimator::kQueryByteMs -
                                std::fmod(pcNowMs, kSecondMs) + 2 * kSecondMs,
                            kSecondMs);
  // A phase far enough below zero leaves the remainder negative; one more second brings it back
  // into range.
  return wait < 0 ? wait + kSecondMs : wait;
}

void ProbeLateness::left(Ms planned, Ms actual) {
  const Ms late = std::clamp(actual - planned, -kMaxLatenessMs, kMaxLatenessMs);
  // From 0, two probes 8 ms late give 2, then 3.5.
  latenessMs_ += (late - latenessMs_) * kWeight;
}

}  // namespace tamrelo::clock
