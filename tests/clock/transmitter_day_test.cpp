#include "clock/transmitter_day.h"

#include <gtest/gtest.h>

namespace tamrelo::clock {
namespace {

// The transmitter's day of the month against the PC's date: within the month, and into
// the month before or after when that is nearer.
TEST(TransmitterDay, LiesInTheMonthWhereItIsNearest) {
  const struct {
    const char* name;
    int transmitterDay;
    QDate pc;
    int daysAhead;
  } cases[] = {
      {"the same day", 17, {2026, 12, 17}, 0},
      {"a day ahead", 18, {2026, 12, 17}, 1},
      {"a day behind", 16, {2026, 12, 17}, -1},
      {"half a month ahead", 31, {2026, 12, 16}, 15},
      {"tomorrow across the year's end", 1, {2026, 12, 31}, 1},
      {"yesterday across a month's end", 30, {2026, 5, 1}, -1},
      {"yesterday across February's end", 28, {2027, 3, 1}, -1},
      {"yesterday across a leap year's February", 29, {2028, 3, 1}, -1},
      // The transmitter knows no month: after the 30th of April it counts the 31st.
      {"the 31st after a 30-day month is the PC's 1st", 31, {2026, 5, 1}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transmitterDaysAhead(c.transmitterDay, c.pc), c.daysAhead);
  }
}

}  // namespace
}  // namespace tamrelo::clock
