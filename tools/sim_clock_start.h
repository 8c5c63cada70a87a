#pragma once

#include "sim_clock.h"

#include <chrono>
#include <ctime>
#include <functional>

namespace tamrelo::sim {

// Where the transmitter's clock starts: the reading it is set to and the steady-clock
// moment of that setting.
struct ClockStart {
  DayTime reading;
  SimClock::TimePoint setAt;
};

// A start that makes the clock read the host's local time moved by `offset` and tick
// with the host's (moved) seconds, in phase to the millisecond: the clock counts whole
// seconds from its setting, so it is set back to the moment the moved second began.
// `wallNow` and `steadyNow` are read together; `localDayTime` gives the host's local
// day of the month and time of day of a whole second since the epoch.
ClockStart clockStartFor(std::chrono::system_clock::time_point wallNow, SimClock::TimePoint steadyNow,
                         std::chrono::milliseconds offset,
                         const std::function<DayTime(std::time_t)>& localDayTime);

}  // namespace tamrelo::sim
