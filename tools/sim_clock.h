#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tamrelo::sim {

// Day of the month, hour, minute, second as the transmitter holds them: one byte
// each, so a clock-set frame can put any value 0..255 into any of them.
struct DayTime {
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const DayTime&, const DayTime&) = default;
};

// "day 3, 09:05:07" for logs.
std::string toString(const DayTime& t);

// True when every field lies in its calendar range (day 1..31, hour 0..23,
// minute and second 0..59).
bool inRange(const DayTime& t);

// The transmitter's real-time clock. It knows no month or year (none is ever sent
// to it), so its day counts 1..31 and then starts again at 1, whatever the month.
//
// Out-of-range values from a clock-set frame are stored as sent and read back
// unchanged until the clock next ticks. Each field counts like a firmware counter
// that is reset when its increment reaches the limit: a second of 75 becomes 0 on
// the next tick and carries one minute; a minute of 99 runs until the next minute
// carry, then becomes 0; hour 30 likewise becomes 0 at the next hour carry and
// advances the day; day 0 counts up to 31 as usual, day 200 becomes 1 at the
// next day carry. After at most one wrap of each field the clock is in range.
//
// Time is passed in, so the clock runs on made-up times in tests. It ticks once
// per simulated second, counted from the moment it was set; a drift of `ppm`
// parts per million makes that second shorter (fast, ppm > 0) or longer (slow).
class SimClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::int32_t kMaxDriftPpm = 500'000;

  SimClock(const DayTime& start, TimePoint at, std::int32_t driftPpm = 0);

  void set(const DayTime& t, TimePoint at);
  // The clock's reading at `at`; a time before the last set reads as the set value.
  DayTime read(TimePoint at) const;

 private:
  DayTime setTo_;
  TimePoint setAt_;
  std::int32_t driftPpm_;
};

// The set value run on by `seconds` ticks, by the counting rules above.
DayTime advance(const DayTime& t, std::uint64_t seconds);

}  // namespace tamrelo::sim
