#include "sim_clock.h"

namespace tamrelo::sim {
namespace {

constexpr int kSecondLimit = 60;
constexpr int kMinuteLimit = 60;
constexpr int kHourLimit = 24;
constexpr int kDayLimit = 32;  // the day after the 31st is the 1st
constexpr int kFirstDay = 1;
constexpr std::int64_t kPpmPerUnit = 1'000'000;

// Counts `ticks` increments on a counter that is reset to `first` by the increment
// that makes it reach `limit` or more; returns how many resets (carries) happened.
std::uint64_t countTicks(int& value, std::uint64_t ticks, int first, int limit) {
  if (ticks == 0) return 0;
  const std::uint64_t ticksToCarry = value < limit ? static_cast<std::uint64_t>(limit - value) : 1;
  if (ticks < ticksToCarry) {
    value += static_cast<int>(ticks);
    return 0;
  }
  ticks -= ticksToCarry;
  const auto period = static_cast<std::uint64_t>(limit - first);
  value = first + static_cast<int>(ticks % period);
  return 1 + ticks / period;
}

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

std::string toString(const DayTime& t) {
  return "day " + std::to_string(t.day) + ", " + twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" +
         twoDigits(t.second);
}

bool inRange(const DayTime& t) {
  return t.day >= kFirstDay && t.day < kDayLimit && t.hour >= 0 && t.hour < kHourLimit &&
         t.minute >= 0 && t.minute < kMinuteLimit && t.second >= 0 && t.second < kSecondLimit;
}

DayTime advance(const DayTime& t, std::uint64_t seconds) {
  DayTime r = t;
  const std::uint64_t minutes = countTicks(r.second, seconds, 0, kSecondLimit);
  const std::uint64_t hours = countTicks(r.minute, minutes, 0, kMinuteLimit);
  const std::uint64_t days = countTicks(r.hour, hours, 0, kHourLimit);
  countTicks(r.day, days, kFirstDay, kDayLimit);
  return r;
}

SimClock::SimClock(const DayTime& start, TimePoint at, std::int32_t driftPpm)
    : setTo_(start), setAt_(at), driftPpm_(driftPpm) {}

void SimClock::set(const DayTime& t, TimePoint at) {
  setTo_ = t;
  setAt_ = at;
}

DayTime SimClock::read(TimePoint at) const {
  if (at <= setAt_) return setTo_;
  const std::int64_t hostNs = std::chrono::duration_cast<std::chrono::nanoseconds>(at - setAt_).count();
  // Split so the product stays within 64 bits for years of running at any drift.
  const std::int64_t driftNs = hostNs / kPpmPerUnit * driftPpm_ + hostNs % kPpmPerUnit * driftPpm_ / kPpmPerUnit;
  const std::int64_t deviceNs = hostNs + driftNs;
  if (deviceNs <= 0) return setTo_;
  const auto ticks = static_cast<std::uint64_t>(deviceNs / std::chrono::nanoseconds(std::chrono::seconds(1)).count());
  return advance(setTo_, ticks);
}

}  // namespace tamrelo::sim
