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
  bracketed_.clear();
  bracketedOnce_ = false;
}

bool ClockOffsetEstimator::add(const Sample& sample) {
  // The transmitter's second of the day, moved by whole days to lie next to the PC's.
  const Ms reference = sample.queryLeftPc + (started_ ? (lo_ + hi_) / 2 : 0.0);
  Ms second = sample.transmitterSecondOfDay * kSecondMs;
  second += std::round((reference - second) / kDayMs) * kDayMs;
  ++samples_;
  lastDelayMs_ = std::max(0.0, sample.replyBeganPc - sample.queryLeftPc);
  // The transmitter reads its clock once the query's byte has arrived, not before.
  const Bounds fresh{second - sample.replyBeganPc,
                     second + kSecondMs - sample.queryLeftPc - kQueryByteMs, sample.queryLeftPc};
  if (!started_) {
    startFrom(fresh);
    return true;
  }

  const Ms elapsed = std::max(0.0, sample.queryLeftPc - lastPc_);
  const std::optional<Rate> measured = rate();
  const Ms drift = measured ? measured->msPerMs * elapsed : 0.0;
  const Ms allowance = (measured ? kRateResidualPpm : kMaxRatePpm) * kPerMillion * elapsed;
  lo_ += drift - allowance;
  hi_ += drift + allowance;
  lastPc_ = sample.queryLeftPc;
  const Ms lo = std::max(lo_, fresh.lo);
  const Ms hi = std::min(hi_, fresh.hi);
  if (lo > hi + kJumpSlackMs) {
    // One contradicting sample may be a moment misread on a busy machine. A jump
    // contradicts the bracket again within a second (the probe or a tick falls where the
    // second now changes, or the check of an edge), and the two samples agree.
    if (suspect_ && agree(*suspect_, fresh)) {
      startFrom({std::max(suspect_->lo, fresh.lo), std::min(suspect_->hi, fresh.hi), fresh.atPc});
    } else {
      suspect_ = fresh;
    }
    return false;
  }
  if (suspect_ && fresh.atPc - suspect_->atPc > kSuspectHeldMs) suspect_.reset();
  if (lo > hi) {
    lo_ = hi_ = (lo + hi) / 2;
  } else {
    lo_ = lo;
    hi_ = hi;
  }
  noteIfBracketed();
  return true;
}

bool ClockOffsetEstimator::agree(const Bounds& earlier, const Bounds& later) {
  const Ms allowance = kMaxRatePpm * kPerMillion * std::max(0.0, later.atPc - earlier.atPc);
  return std::max(earlier.lo - allowance, later.lo) <=
         std::min(earlier.hi + allowance, later.hi) + kJumpSlackMs;
}

void ClockOffsetEstimator::startFrom(const Bounds& bounds) {
  bracketed_.clear();
  bracketedOnce_ = false;
  suspect_.reset();
  lo_ = std::min(bounds.lo, bounds.hi);
  hi_ = std::max(bounds.lo, bounds.hi);
  lastPc_ = bounds.atPc;
  started_ = true;
  noteIfBracketed();
}

void ClockOffsetEstimator::noteIfBracketed() {
  if (hi_ - lo_ > kBracketedWidthMs) return;
  bracketedOnce_ = true;
  bracketed_.push_back({lastPc_, (lo_ + hi_) / 2, (hi_ - lo_) / 2});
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

std::optional<ClockOffsetEstimator::Estimate> ClockOffsetEstimator::estimate() const {
  if (!started_ || !bracketedOnce_) return std::nullopt;
  Estimate e{(lo_ + hi_) / 2, (hi_ - lo_) / 2, std::nullopt};
  if (const auto r = rate()) {
    e.rateSecondsPerDay = r->msPerMs * kSecondsPerDay;
    e.rateUncertaintySecondsPerDay = r->boundMsPerMs * kSecondsPerDay;
  }
  return e;
}

std::optional<ClockOffsetEstimator::Estimate> ClockOffsetEstimator::bracket() const {
  if (!started_) return std::nullopt;
  return Estimate{(lo_ + hi_) / 2, (hi_ - lo_) / 2, std::nullopt, 0};
}

std::optional<Ms> ClockOffsetEstimator::nextProbePhase() const {
  if (!started_) return std::nullopt;
  // The transmitter's second changes where the PC clock reads a whole second less the
  // offset.
  Ms phase = -(lo_ + hi_) / 2;
  if (suspect_) {
    // Asks again where a sample contradicted the bracket: a jump says so again.
    phase = suspect_->atPc + kQueryByteMs;
  } else if (hi_ - lo_ <= kBracketedWidthMs) {
    // Once bracketed, a query at the change sees only jumps of a few milliseconds. One
    // that reaches the transmitter just before the change, or just after, sees any
    // other, so one second in four checks an edge instead.
    const Ms edge = (hi_ - lo_) / 2 + kJumpSlackMs + kEdgeCheckExtraMs + lastDelayMs_;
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
