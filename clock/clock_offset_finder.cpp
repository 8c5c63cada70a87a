#include "clock_offset_finder.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tamrelo::clock {
namespace {

using Ms = ClockOffsetFinder::Ms;

constexpr Ms kSecondMs = 1000;
constexpr Ms kPcClockStepMs = 1;  // QDateTime's resolution
// A clock reply's four lines at 9600 baud, with room: a placed query is asked only when
// its reply can be in before the budget ends.
constexpr Ms kReplyLinesMs = 20;

Ms msBetween(ClockOffsetFinder::TimePoint from, ClockOffsetFinder::TimePoint to) {
  return std::chrono::duration<Ms, std::milli>(to - from).count();
}

ClockOffsetFinder::TimePoint after(ClockOffsetFinder::TimePoint from, Ms ms) {
  return from + std::chrono::duration_cast<ClockOffsetFinder::TimePoint::duration>(
                    std::chrono::duration<Ms, std::milli>(ms));
}

}  // namespace

WithinTolerance withinTolerance(const ClockOffset& offset, double toleranceMs) {
  if (offset.outcome != ClockOffset::Outcome::Found) return WithinTolerance::NotFound;
  // A day out of step is off whatever its time of day.
  if (offset.dayOff) return WithinTolerance::Outside;
  const double distanceMs = std::abs(offset.wallOffsetMs());
  if (distanceMs + offset.uncertaintyMs <= toleranceMs) return WithinTolerance::Within;
  if (distanceMs - offset.uncertaintyMs > toleranceMs) return WithinTolerance::Outside;
  return WithinTolerance::CannotTell;
}

ClockOffsetFinder::ClockOffsetFinder(std::chrono::milliseconds budget,
                                     std::chrono::milliseconds wanted)
    : budget_(budget), wanted_(wanted) {}

void ClockOffsetFinder::start(TimePoint now, std::optional<int> foxUtcOffsetS) {
  startedAt_ = now;
  foxUtcOffsetS_ = foxUtcOffsetS;
  dayOff_.reset();
  wallShiftS_ = 0;
  askAt_ = now;
  placedAt_.reset();
  lateness_ = {};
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
  const std::optional<TimePoint> placed = std::exchange(placedAt_, std::nullopt);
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
      if (placed) lateness_.left(0, msBetween(*placed, reading.queryLeft));
      // The PC clock reads whole milliseconds, half a millisecond behind on average.
      const Ms queryLeftPc =
          foxWallMs(reading.pcWhenRead) + kPcClockStepMs / 2 - ClockOffsetEstimator::kQueryByteMs;
      // The fox's second on the day nearest the PC's: an offset across midnight.
      estimator_.add({queryLeftPc, queryLeftPc + msBetween(reading.queryLeft, reading.replyBegan),
                      reading.secondOfDay});
      const QDateTime pcOnFoxWall = QDateTime::fromMSecsSinceEpoch(
          static_cast<qint64>(foxWallMs(reading.pcWhenRead)), QTimeZone::utc());
      dayOff_ = dayOff(reading.day, placeTimeOfDay(reading.secondOfDay, pcOnFoxWall).date);
      wallShiftS_ = foxUtcOffsetS(reading.pcWhenRead) - reading.pcWhenRead.offsetFromUtc();
      anyClock_ = true;
      const auto bracket = estimator_.bracket();
      const Ms enoughMs = std::max(static_cast<Ms>(wanted_.count()), floorMs());
      if (bracket && bracket->uncertaintyMs <= enoughMs) {
        result_ = found(bracket->offsetMs, bracket->uncertaintyMs);
        return;
      }
      if (now - startedAt_ >= budget_) {
        finishWithBracket();
        return;
      }
      const auto next = nextQuery(reading, now);
      if (!next) {
        finishWithBracket();
        return;
      }
      askAt_ = *next;
      if (*next > now) placedAt_ = *next;
      return;
    }
  }
  if (now - startedAt_ >= budget_) {
    finishWithBracket();
    return;
  }
  askAt_ = now;
}

std::optional<ClockOffsetFinder::TimePoint> ClockOffsetFinder::nextQuery(
    const ClockReading& reading, TimePoint now) const {
  const auto bracket = estimator_.bracket();
  const auto phase = estimator_.changePhase();
  if (!bracket || !phase || bracket->uncertaintyMs > kPlaceFromMs) return now;
  // The PC's moment now, from the reading's: its byte arrived as the PC read pcWhenRead.
  const Ms pcNow = foxWallMs(reading.pcWhenRead) + kPcClockStepMs / 2 +
                   msBetween(reading.queryLeft, now) - ClockOffsetEstimator::kQueryByteMs;
  // The fox reads its clock somewhere between the query's arrival and its reply: that
  // stretch is centred on the change, so that either second read halves the bracket.
  const Ms readingMs =
      std::max(0.0, estimator_.lastDelayMs() - ClockOffsetEstimator::kQueryByteMs);
  Ms wait = msUntilArrivalAt(pcNow, *phase - readingMs / 2) - lateness_.ms();
  if (wait < 0) wait += kSecondMs;
  const TimePoint at = after(now, wait);
  const TimePoint budgetEnds = startedAt_ + budget_;
  if (after(at, estimator_.lastDelayMs() + kReplyLinesMs) > budgetEnds) return std::nullopt;
  return at;
}

// A sample bounds the offset only to the stretch between its query's arrival and its
// reply, when the fox read its clock somewhere: no bracket gets much narrower than that.
Ms ClockOffsetFinder::floorMs() const {
  return std::max(0.0, estimator_.lastDelayMs() - ClockOffsetEstimator::kQueryByteMs) / 2 +
         kFloorSlackMs;
}

int ClockOffsetFinder::foxUtcOffsetS(const QDateTime& pc) const {
  return foxUtcOffsetS_.value_or(pc.offsetFromUtc());
}

Ms ClockOffsetFinder::foxWallMs(const QDateTime& pc) const {
  return static_cast<Ms>(pc.toMSecsSinceEpoch()) + foxUtcOffsetS(pc) * kSecondMs;
}

ClockOffset ClockOffsetFinder::found(Ms offsetMs, Ms uncertaintyMs) const {
  return ClockOffset{ClockOffset::Outcome::Found, offsetMs, uncertaintyMs, dayOff_, wallShiftS_};
}

void ClockOffsetFinder::finishWithBracket() {
  if (const auto bracket = estimator_.bracket()) {
    result_ = found(bracket->offsetMs, bracket->uncertaintyMs);
  } else {
    result_ = ClockOffset{ClockOffset::Outcome::NotAClock, 0, 0};
  }
}

}  // namespace tamrelo::clock
