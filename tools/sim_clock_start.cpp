#include "sim_clock_start.h"

namespace tamrelo::sim {

ClockStart clockStartFor(std::chrono::system_clock::time_point wallNow, SimClock::TimePoint steadyNow,
                         std::chrono::milliseconds offset,
                         const std::function<DayTime(std::time_t)>& localDayTime) {
  const auto moved = wallNow + offset;
  // floor, not a cast: before a whole second a negative offset must go to the one below.
  const auto wholeSecond = std::chrono::floor<std::chrono::seconds>(moved);
  const auto intoSecond = std::chrono::duration_cast<SimClock::TimePoint::duration>(moved - wholeSecond);
  return {localDayTime(std::chrono::system_clock::to_time_t(wholeSecond)), steadyNow - intoSecond};
}

}  // namespace tamrelo::sim
