/*
 * Checks the arithmetic that measures a newly set clock against the PC's clock, and the moment at
 * which a frame's last byte arrives. The moments compared are fixed values, so no result depends
 * on when the tests run.
 */
#include "tools/sim_offset.h"

#include <gtest/gtest.h>

namespace tamrelo::sim {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

HostMoment at(int y, unsigned mo, unsigned d, int h, int mi, int s, int ms) {
  return {year_month_day{year(y), month(mo), day(d)}, hours(h) + minutes(mi) + seconds(s) + milliseconds(ms)};
}

TEST(SimOffset, ComparesTheSetClockWithTheHostClock) {
  // The carried time has a day of the month but no month, so the offset, carried minus host, goes
  // to the nearest such day: day 1 at 00:00:00 against 30 April 23:59:59.999 is +1 ms. A day that
  // is not near, or an impossible time of day, gives no offset.
  const struct {
    const char* name;
    DayTime carried;
    HostMoment host;
    std::optional<milliseconds> offset;
  } cases[] = {
      {"on time", {3, 9, 5, 8}, at(2026, 3, 3, 9, 5, 8, 0), 0ms},
      {"set a little early", {3, 9, 5, 8}, at(2026, 3, 3, 9, 5, 7, 995), 5ms},
      {"set from a second already begun", {3, 9, 5, 7}, at(2026, 3, 3, 9, 5, 7, 480), -480ms},
      {"set to the new day before midnight", {4, 0, 0, 0}, at(2026, 3, 3, 23, 59, 59, 996), 4ms},
      {"set to the old day after midnight", {3, 23, 59, 59}, at(2026, 3, 4, 0, 0, 0, 300), -1300ms},
      {"the first after the last of April", {1, 0, 0, 0}, at(2026, 4, 30, 23, 59, 59, 999), 1ms},
      {"the 31st before the first of May", {30, 23, 59, 59}, at(2026, 5, 1, 0, 0, 0, 10), -1010ms},
      {"half a day off", {3, 21, 5, 8}, at(2026, 3, 3, 9, 5, 8, 0), 12h},
      {"a day that is not near the host's", {17, 9, 5, 8}, at(2026, 3, 3, 9, 5, 8, 0), std::nullopt},
      {"no time of day", {3, 30, 99, 75}, at(2026, 3, 3, 9, 5, 8, 0), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(offsetAgainstHost(c.carried, c.host), c.offset);
  }
}

TEST(SimOffset, TheLogSaysTheOffsetAndTheHostClock) {
  EXPECT_EQ(describeOffset({3, 9, 5, 8}, at(2026, 3, 3, 9, 5, 7, 995)),
            "offset +5 ms against the PC clock (day 3, 09:05:07.995)");
  EXPECT_EQ(describeOffset({3, 9, 5, 7}, at(2026, 3, 3, 9, 5, 7, 480)),
            "offset -480 ms against the PC clock (day 3, 09:05:07.480)");
  EXPECT_EQ(describeOffset({17, 9, 5, 8}, at(2026, 3, 3, 9, 5, 8, 0)),
            "no offset against the PC clock (day 3, 09:05:08.000)");
}

TEST(SimOffset, TheLastByteArrivesAfterTheFrameHasCrossedTheLine) {
  const SimClock::TimePoint t0 = SimClock::TimePoint{} + 10h;
  // Ten bits go over the line for each byte: 50 bits at 9600 take 5208.3 us, cut to 5208. A rate
  // of 0 adds no time.
  EXPECT_EQ(lastByteArrival(t0, 5, 9600), t0 + 5208us);
  EXPECT_EQ(lastByteArrival(t0, 1, 9600), t0 + 1041us);
  EXPECT_EQ(lastByteArrival(t0, 5, 0), t0);
}

}  // namespace
}  // namespace tamrelo::sim
