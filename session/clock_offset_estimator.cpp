/*
 * Narrows an interval, lo_ to hi_, that brackets the transmitter clock's offset from the PC clock
 * in milliseconds. Each add() derives bounds from one poll, widens the old interval for drift
 * since the last one and intersects the two. Midpoints of narrow intervals are collected, and
 * rate() fits a line through them that add() then uses to carry the interval forward. A sample
 * that contradicts the interval starts it afresh, as restart() does.
 */
#include "clock_offset_estimator.h"

#include <algorithm>
#include <cmath>

namespace tamrelo::session {
namespace {

using Ms = ClockOffsetEstimator::Ms;

constexpr Ms kSecondMs = 1000.0;
constexpr Ms kDayMs = 24.0 * 60 * 60 * 1000;
constexpr double kPerMillion = 1e-6;
constexpr double kSecondsPerDay = 24.0 * 60 * 60;

}  // namespace

void ClockOffsetEstimator::restart() {
  started_ = false;
  bracketed_.clear();
}

bool ClockOffsetEstimator::add(const Sample& sample) {
  // The transmitter's second of the day, moved by whole days to lie next to the PC's.
  const Ms reference = sample.queryLeftPc + (started_ ? (lo_ + hi_) / 2 : 0.0);
  Ms second = sample.transmitterSecondOfDay * kSecondMs;
  // Handles midnight: with the reference at 86400500 ms and a transmitter second of 1, the
  // quotient rounds to one day and gives 86401000.
  second += std::round((reference - second) / kDayMs) * kDayMs;
  // The clock was read somewhere between query and reply, and its second may have just begun or be
  // nearly over. Second 5, query at 5000 and reply at 5030 give -30 to 1000.
  const Ms newLo = second - sample.replyBeganPc;
  const Ms newHi = second + kSecondMs - sample.queryLeftPc;

  bool consistent = true;
  if (started_) {
    // Clamped at zero because a PC time that steps back would make the allowance negative and
    // narrow the interval without evidence.
    const Ms elapsed = std::max(0.0, sample.queryLeftPc - lastPc_);
    const std::optional<double> measured = rate();
    if (measured) {
      lo_ += *measured * elapsed;
      hi_ += *measured * elapsed;
    }
    const Ms allowance = (measured ? kRateResidualPpm : kMaxRatePpm) * kPerMillion * elapsed;
    lo_ -= allowance;
    hi_ += allowance;
    const Ms lo = std::max(lo_, newLo);
    const Ms hi = std::min(hi_, newHi);
    // Bounds that cross by more than the slack mean the clock jumped, so this sample alone starts
    // a new interval; a smaller crossing collapses to its midpoint.
    if (lo > hi + kJumpSlackMs) {
      consistent = false;
    } else if (lo > hi) {
      lo_ = hi_ = (lo + hi) / 2;
    } else {
      lo_ = lo;
      hi_ = hi;
    }
  }
  if (!started_ || !consistent) {
    bracketed_.clear();
    lo_ = newLo;
    hi_ = newHi;
    started_ = true;
  }
  lastPc_ = sample.queryLeftPc;
  if (hi_ - lo_ <= kBracketedWidthMs) bracketed_.push_back({sample.queryLeftPc, (lo_ + hi_) / 2});
  return consistent;
}

std::optional<double> ClockOffsetEstimator::rate() const {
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
  for (const Bracketed& b : bracketed_) {
    sxy += (b.atPc - meanT) * (b.offsetMs - meanY);
    sxx += (b.atPc - meanT) * (b.atPc - meanT);
  }
  if (sxx <= 0) return std::nullopt;
  return sxy / sxx;  // ms of offset per ms of PC time
}

std::optional<ClockOffsetEstimator::Estimate> ClockOffsetEstimator::estimate() const {
  if (!started_ || hi_ - lo_ > kBracketedWidthMs) return std::nullopt;
  Estimate e{(lo_ + hi_) / 2, (hi_ - lo_) / 2, std::nullopt};
  if (const auto r = rate()) e.rateSecondsPerDay = *r * kSecondsPerDay;
  return e;
}

std::optional<Ms> ClockOffsetEstimator::nextProbePhase() const {
  if (!started_) return std::nullopt;
  // The transmitter's second changes where the PC clock reads a whole second less the
  // offset.
  const Ms phase = std::fmod(-(lo_ + hi_) / 2, kSecondMs);
  // fmod keeps the sign of its argument: a midpoint of 300 gives -300, moved up to 700, where the
  // transmitter reads a full 1000.
  return phase < 0 ? phase + kSecondMs : phase;
}

QString measurementText(const std::optional<ClockOffsetEstimator::Estimate>& estimate) {
  if (!estimate) return QStringLiteral("Abweichung wird gemessen …");
  const auto signedWhole = [](double value) {
    const long long rounded = std::llround(value);
    return (rounded < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QString::number(std::llabs(rounded));
  };
  QString text = QStringLiteral("Abweichung %1 ms (±%2)")
                     .arg(signedWhole(estimate->offsetMs))
                     .arg(static_cast<long long>(std::ceil(estimate->uncertaintyMs)));
  if (estimate->rateSecondsPerDay) {
    const double rate = *estimate->rateSecondsPerDay;
    // Rounding before the sign is chosen avoids "-0,0": -0.04 becomes 0 and shows "+0,0", while
    // -1.26 becomes -13 and shows "-1,3".
    const long long tenths = std::llround(rate * 10);
    QString number = QString::number(std::llabs(tenths) / 10) + QLatin1Char(',') +
                     QString::number(std::llabs(tenths) % 10);
    text += QStringLiteral(", Gang %1%2 s/Tag")
                .arg(tenths < 0 ? QStringLiteral("-") : QStringLiteral("+"), number);
  }
  return text;
}

}  // namespace tamrelo::session
