#include "clock_offset_finder.h"

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetFinder::Ms;

constexpr Ms kSecondMs = 1000;
constexpr Ms kPcClockStepMs = 1;  // QDateTime's resolution

Ms msBetween(ClockOffsetFinder::TimePoint from, ClockOffsetFinder::TimePoint to) {
  return std::chrono::duration<Ms, std::milli>(to - from).count();
}

}  // namespace

Ms localMs(const QDateTime& time) {
  return static_cast<Ms>(time.toMSecsSinceEpoch()) + time.offsetFromUtc() * kSecondMs;
}

ClockOffsetFinder::ClockOffsetFinder(std::chrono::milliseconds budget) : budget_(budget) {}

void ClockOffsetFinder::start(TimePoint now) {
  startedAt_ = now;
  askAt_ = now;
  estimator_.restart();
  anyClock_ = false;
  notAClock_ = 0;
  result_.reset();
}

std::optional<ClockOffsetFinder::TimePoint> ClockOffsetFinder::askAt() const {
  if (done()) return std::nullopt;
  return askAt_;
}

void ClockOffsetFinder::take(const ClockReading& reading, TimePoint now) {
  if (done()) return;
  switch (reading.outcome) {
    case ClockReading::Outcome::NoReply:
      // A fox that falls silent half-way is gone: what it said before is no offset of
      // the fox connected now.
      result_ = ClockOffset{ClockOffset::Outcome::NoReply, 0, 0};
      return;
    case ClockReading::Outcome::NotAClock:
      if (!anyClock_ && ++notAClock_ >= kNotAClockReplies) {
        result_ = ClockOffset{ClockOffset::Outcome::NotAClock, 0, 0};
        return;
      }
      break;
    case ClockReading::Outcome::Read: {
      // Bytes that began before the query left are no reply to it.
      if (reading.replyBegan < reading.queryLeft) break;
      // The PC clock reads whole milliseconds, half a millisecond behind on average.
      const Ms queryLeftPc = localMs(reading.pcWhenRead) + kPcClockStepMs / 2 -
                             ClockOffsetEstimator::kQueryByteMs;
      estimator_.add({queryLeftPc, queryLeftPc + msBetween(reading.queryLeft, reading.replyBegan),
                      reading.secondOfDay});
      anyClock_ = true;
      const auto bracket = estimator_.bracket();
      if (bracket && bracket->uncertaintyMs <= kWantedUncertaintyMs) {
        result_ = ClockOffset{ClockOffset::Outcome::Found, bracket->offsetMs, bracket->uncertaintyMs};
        return;
      }
      break;
    }
  }
  if (now - startedAt_ >= budget_) {
    const auto bracket = estimator_.bracket();
    if (bracket) {
      result_ = ClockOffset{ClockOffset::Outcome::Found, bracket->offsetMs, bracket->uncertaintyMs};
    } else {
      result_ = ClockOffset{ClockOffset::Outcome::NotAClock, 0, 0};
    }
    return;
  }
  askAt_ = now;
}

}  // namespace tamrelo::clock
