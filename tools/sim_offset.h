#pragma once

#include "sim_clock.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace tamrelo::sim {

// The host's local date and time of day, to the millisecond.
struct HostMoment {
  std::chrono::year_month_day date;
  std::chrono::milliseconds timeOfDay{0};
};

// How far a clock set to `carried` is ahead of (positive) or behind the host's clock at
// `host`, in milliseconds. The transmitter knows only the day of the month, so the day is
// matched to the host's day before, the same day or the day after, whichever lies
// nearest. Nothing when the fields are no time of day, or the day matches none of the three.
std::optional<std::chrono::milliseconds> offsetAgainstHost(const DayTime& carried, const HostMoment& host);

// "offset +5 ms against the PC clock (day 3, 09:05:07.995)" for the log.
std::string describeOffset(const DayTime& carried, const HostMoment& host);

// When the last of `bytes` arrives at the far end of a line at `baud`, ten bits a byte,
// if the sender began writing them at `writtenAt`: a pseudo-terminal hands them over at
// once, a real line only after their time on it. No time for a rate that is not positive.
SimClock::TimePoint lastByteArrival(SimClock::TimePoint writtenAt, std::size_t bytes, int baud);

}  // namespace tamrelo::sim
