#include "tools/sim_clock_start.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamrelo::sim {
namespace {

using namespace std::chrono_literals;
using std::chrono::system_clock;
using TimePoint = SimClock::TimePoint;

const TimePoint kSteadyNow = TimePoint{} + 1000h;  // any moment; only differences count

// Made-up host whose local time is UTC.
DayTime utcDayTime(std::time_t seconds) {
  std::tm t{};
  ::gmtime_r(&seconds, &t);
  return {t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// 2024-05-03 09:05:07 UTC plus `ms`.
system_clock::time_point wallAt(std::chrono::milliseconds ms) {
  return system_clock::time_point(1714727107s) + ms;
}

struct StartCase {
  const char* name;
  system_clock::time_point wallNow;
  std::chrono::milliseconds offset;
  const char* reading;
  std::chrono::milliseconds intoSecond;  // how long before kSteadyNow the reading began
};

void PrintTo(const StartCase& row, std::ostream* os) { *os << row.name; }

class ClockStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(ClockStartTest, ReadsTheMovedHostTimeInPhaseToTheMillisecond) {
  const StartCase& c = GetParam();
  const ClockStart start = clockStartFor(c.wallNow, kSteadyNow, c.offset, utcDayTime);
  EXPECT_EQ(toString(start.reading), c.reading);
  EXPECT_EQ(kSteadyNow - start.setAt, c.intoSecond);

  // Run on for three seconds: at every millisecond the clock reads the host's moved
  // time, so it ticks exactly when the moved host second does.
  const SimClock clock(start.reading, start.setAt);
  for (auto elapsed = 0ms; elapsed <= 3000ms; elapsed += 1ms) {
    const auto hostMoved = system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(c.wallNow + c.offset + elapsed));
    const DayTime expected = utcDayTime(hostMoved);
    if (!(clock.read(kSteadyNow + elapsed) == expected)) {
      FAIL() << "after " << elapsed.count() << " ms: " << toString(clock.read(kSteadyNow + elapsed))
             << ", the moved host clock " << toString(expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ClockStartTest,
    testing::Values(
        StartCase{"InPhase", wallAt(250ms), 0ms, "day 3, 09:05:07", 250ms},
        StartCase{"HalfASecondBehind", wallAt(250ms), -500ms, "day 3, 09:05:06", 750ms},
        StartCase{"AheadIntoTheNextSecond", wallAt(250ms), 800ms, "day 3, 09:05:08", 50ms},
        StartCase{"OnASecondBoundary", wallAt(0ms), -1000ms, "day 3, 09:05:06", 0ms},
        StartCase{"BehindOverMidnight", wallAt(53'693'200ms), -500ms, "day 3, 23:59:59", 700ms},
        StartCase{"AheadOverMidnight", wallAt(53'692'900ms), 200ms, "day 4, 00:00:00", 100ms},
        StartCase{"ADayAhead", wallAt(250ms), 86'400'000ms, "day 4, 09:05:07", 250ms}),
    [](const testing::TestParamInfo<StartCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::sim
