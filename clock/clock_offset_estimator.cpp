#include "clock_offset_estimator.h"

#include <algorithm>
#include <cmath>

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetEstimator::Ms;

constexpr Ms kSecondMs = 1000.0;
constexpr Ms kDayMs = 24.0 * 60 * 60 * 1000;
constexpr double kPerMillion = 1e-6;
constexpr double kSecondsPerDay = 24.0 * 60 * 60;
// Polls come four a second: the probe's kind changes with each second of samples.
constexpr long long kSamplesPerSecond = 4;
// How far beyond the bracket and the reply delay an edge check reaches, and how many
// seconds pass from one check of the same edge to the next.
constexpr Ms kEdgeCheckExtraMs = 2.0;
constexpr long long kEdgeCheckCycleSeconds = 8;

}  // namespace

void ClockOffsetEstimator::restart() {
  started_ = false;
  suspect_.reset();
  taken_.clear();
  bracketed_.clear();
  pushDirection_ = 0;
  pushes_ = 0;
  runsAway_ = false;
}

bool ClockOffsetEstimator::add(const Sample& sample) {
  Ms second = sample.transmitterSecondOfDay * kSecondMs;
  if (sample.transmitterDay) {
    second += static_cast<Ms>(*sample.transmitterDay) * kDayMs;
  } else {
    // The transmitter's second of the day, moved by whole days to lie next to the PC's.
    const Ms reference =
        sample.queryLeftPc + (started_ ? region_.offsetAt(sample.queryLeftPc).middle() : 0.0);
    second += std::round((reference - second) / kDayMs) * kDayMs;
  }
  ++samples_;
  lastDelayMs_ = std::max(0.0, sample.replyBeganPc - sample.queryLeftPc);
  // The transmitter reads its clock once the query's byte has arrived, not before.
  const Bounds fresh{second - sample.replyBeganPc,
                     second + kSecondMs - sample.queryLeftPc - kQueryByteMs, sample.queryLeftPc};
  if (!started_) {
    startFrom(fresh);
    return true;
  }

  const OffsetRateRegion::Range allowed = region_.offsetAt(fresh.atPc);
  if (fresh.lo > allowed.hi + kJumpSlackMs || fresh.hi < allowed.lo - kJumpSlackMs) {
    // One contradicting sample may be a moment misread on a busy machine. A jump
    // contradicts the bracket again within a second (the probe or a tick falls where the
    // second now changes, or the check of an edge), and the two samples agree.
    if (suspect_ && agree(*suspect_, fresh)) {
      const Ms before = allowed.middle();
      startFrom({std::max(suspect_->lo, fresh.lo), std::min(suspect_->hi, fresh.hi), fresh.atPc});
      pushed(now().middle() > before ? 1 : -1, fresh.atPc);
    } else {
      suspect_ = fresh;
    }
    return false;
  }
  if (suspect_ && fresh.atPc - suspect_->atPc > kSuspectHeldMs) suspect_.reset();
  lastPc_ = std::max(lastPc_, fresh.atPc);
  if (!region_.cut({fresh.lo, fresh.hi}, fresh.atPc)) {
    // Missed by less than a jump: a moment misread by a millisecond, the PC clock
    // slewed, or a clock that runs away. The samples of the last moments alone may
    // still agree with it.
    pushed(fresh.lo > allowed.hi ? 1 : -1, fresh.atPc);
    rebuildFrom(fresh.atPc - kAfterMissMs);
    if (!region_.cut({fresh.lo, fresh.hi}, fresh.atPc)) return true;
  }
  taken_.push_back(fresh);
  noteIfBracketed();
  forgetOld();
  return true;
}

bool ClockOffsetEstimator::agree(const Bounds& earlier, const Bounds& later) const {
  const Ms allowance = kMaxRatePpm * kPerMillion * std::max(0.0, later.atPc - earlier.atPc);
  return std::max(earlier.lo - allowance, later.lo) <=
         std::min(earlier.hi + allowance, later.hi) + kJumpSlackMs;
}

void ClockOffsetEstimator::startFrom(const Bounds& bounds) {
  suspect_.reset();
  const Bounds first{std::min(bounds.lo, bounds.hi), std::max(bounds.lo, bounds.hi), bounds.atPc};
  region_.reset({first.lo, first.hi}, first.atPc, kMaxRatePpm);
  taken_.assign(1, first);
  forgotAt_ = first.atPc;
  lastPc_ = first.atPc;
  started_ = true;
  bracketed_.clear();
  noteIfBracketed();
}

void ClockOffsetEstimator::noteIfBracketed() {
  const OffsetRateRegion::Range offset = now();
  if (offset.hi - offset.lo > kBracketedWidthMs) return;
  bracketed_.push_back({lastPc_, offset.middle(), offset.halfWidth()});
}

std::optional<ClockOffsetEstimator::Rate> ClockOffsetEstimator::rate() const {
  if (bracketed_.size() < 2 || bracketed_.back().atPc - bracketed_.front().atPc < kRateAfterMs) {
    return std::nullopt;
  }
  // Least squares, about the means for precision over hours of milliseconds.
  double meanT = 0;
  double meanY = 0;
  for (const Bracketed& b : bracketed_) {
    meanT += b.atPc;
    meanY += b.offsetMs;
  }
  meanT /= static_cast<double>(bracketed_.size());
  meanY /= static_cast<double>(bracketed_.size());
  double sxy = 0;
  double sxx = 0;
  // The slope moves by sum((t - mean t) * e) / sxx when each offset is off by e: at
  // most this far while each lies within its bracket.
  double bound = 0;
  for (const Bracketed& b : bracketed_) {
    sxy += (b.atPc - meanT) * (b.offsetMs - meanY);
    sxx += (b.atPc - meanT) * (b.atPc - meanT);
    bound += std::abs(b.atPc - meanT) * b.halfWidthMs;
  }
  if (sxx <= 0) return std::nullopt;
  return Rate{sxy / sxx, bound / sxx};
}

// The region again from the samples of the last kMemoryMs: rebuilt once in a while, as
// a region cannot let go of a single sample.
void ClockOffsetEstimator::forgetOld() {
  if (lastPc_ - forgotAt_ < kForgetEveryMs) return;
  forgotAt_ = lastPc_;
  if (!taken_.empty() && lastPc_ - taken_.front().atPc > kMemoryMs) {
    rebuildFrom(lastPc_ - kMemoryMs);
  }
}

void ClockOffsetEstimator::rebuildFrom(Ms sincePc) {
  const auto kept = std::find_if(taken_.begin(), taken_.end(),
                                 [&](const Bounds& b) { return b.atPc >= sincePc; });
  // The last sample stays, so that the region is never left without one.
  taken_.erase(taken_.begin(), kept == taken_.end() ? taken_.end() - 1 : kept);
  region_.reset({taken_.front().lo, taken_.front().hi}, taken_.front().atPc, kMaxRatePpm);
  for (auto b = taken_.begin() + 1; b != taken_.end(); ++b) region_.cut({b->lo, b->hi}, b->atPc);
}

void ClockOffsetEstimator::pushed(int direction, Ms atPc) {
  // Once the samples hold the rate clear of the edge that way, a miss is a moment
  // misread: a clock that runs away runs at the edge.
  const OffsetRateRegion::Range rate = region_.rate();
  const double edge = kMaxRatePpm * kRunAwayEdgeShare * kPerMillion;
  if (direction > 0 ? rate.hi < edge : rate.lo > -edge) return;
  if (direction != pushDirection_ || atPc - firstPushPc_ > kRunAwayWindowMs) {
    pushDirection_ = direction;
    pushes_ = 0;
    firstPushPc_ = atPc;
  }
  if (++pushes_ >= kRunAwayPushes) runsAway_ = true;
}

std::optional<ClockOffsetEstimator::Estimate> ClockOffsetEstimator::estimate() const {
  if (!started_ || bracketed_.empty()) return std::nullopt;
  const OffsetRateRegion::Range offset = now();
  Estimate e{offset.middle(), offset.halfWidth(), std::nullopt};
  if (const auto fitted = rate()) {
    e.rateSecondsPerDay = fitted->msPerMs * kSecondsPerDay;
    e.rateUncertaintySecondsPerDay = fitted->boundMsPerMs * kSecondsPerDay;
  }
  return e;
}

std::optional<ClockOffsetEstimator::Estimate> ClockOffsetEstimator::bracket() const {
  if (!started_) return std::nullopt;
  const OffsetRateRegion::Range offset = now();
  return Estimate{offset.middle(), offset.halfWidth(), std::nullopt, 0};
}

std::optional<Ms> ClockOffsetEstimator::changePhase() const {
  if (!started_) return std::nullopt;
  // The transmitter's second changes where the PC clock reads a whole second less the
  // offset.
  const Ms phase = std::fmod(-now().middle(), kSecondMs);
  return phase < 0 ? phase + kSecondMs : phase;
}

std::optional<Ms> ClockOffsetEstimator::nextProbePhase() const {
  if (!started_) return std::nullopt;
  Ms phase = *changePhase();
  const OffsetRateRegion::Range offset = now();
  if (suspect_) {
    // Asks again where a sample contradicted the bracket: a jump says so again.
    phase = suspect_->atPc + kQueryByteMs;
  } else if (offset.hi - offset.lo <= kBracketedWidthMs) {
    // Once bracketed, a query at the change sees only jumps of a few milliseconds. One
    // that reaches the transmitter just before the change, or just after, sees any
    // other, so one second in four checks an edge instead.
    const Ms edge = offset.halfWidth() + kJumpSlackMs + kEdgeCheckExtraMs + lastDelayMs_;
    switch ((samples_ / kSamplesPerSecond) % kEdgeCheckCycleSeconds) {
      case kEdgeCheckCycleSeconds / 2 - 1:
        phase -= edge;
        break;
      case kEdgeCheckCycleSeconds - 1:
        phase += edge;
        break;
      default:
        break;
    }
  }
  phase = std::fmod(phase, kSecondMs);
  return phase < 0 ? phase + kSecondMs : phase;
}

}  // namespace tamrelo::clock
