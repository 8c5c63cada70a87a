/*
 * Checks that a reply is dated by the arrival of its first byte and not by its handling. The
 * steady clock gives the time that passed between the two, and this is taken off the wall time
 * read at the handling. Both clocks' readings are passed in, so the tests use made-up times and
 * never wait. Without a stamp, or with one later than the handling, the wall time is returned as
 * it was.
 */
#include "protocol/reply_moment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamrelo::protocol {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Steady = std::chrono::steady_clock;

// Made-up steady time: an arbitrary origin far from the clock's epoch.
const Steady::time_point kHandledAt = Steady::time_point(std::chrono::hours(1000));

// Built in UTC, so that the time zone and daylight-saving rules of the machine running the tests
// cannot shift an expected value.
QDateTime at(int year, int month, int day, int hour, int minute, int second, int ms) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

struct ArrivalCase {
  const char* name;
  // A positive value puts the first byte before the handling and a negative one after it: -40 ms
  // is a stamp 40 ms later than the handling.
  std::optional<microseconds> firstByteBeforeHandling;  // nullopt: no stamp
  QDateTime wallAtHandling;
  QDateTime expected;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class WallTimeOfArrival : public ::testing::TestWithParam<ArrivalCase> {};

TEST_P(WallTimeOfArrival, MovesTheHandlingTimeBackToTheFirstByte) {
  const ArrivalCase& c = GetParam();
  std::optional<Steady::time_point> firstByte;
  if (c.firstByteBeforeHandling) firstByte = kHandledAt - *c.firstByteBeforeHandling;
  // Handled at 9:05:08.100 with the first byte 265 ms earlier, the reply is dated 9:05:07.835. A
  // gap of 264.6 ms counts as 265 ms, so 9:05:08.000 becomes 7.735 seconds past the minute;
  // cutting the fraction off would give 7.736.
  EXPECT_EQ(wallTimeOfArrival(firstByte, kHandledAt, c.wallAtHandling), c.expected);
}

// A four-line reply is handed over 250 ms + 1.1 ms per byte after its first byte, so
// the handling often falls into the next second while the reply began in the last.
INSTANTIATE_TEST_SUITE_P(
    Table, WallTimeOfArrival,
    ::testing::Values(
        ArrivalCase{"HandledInTheNextSecond", milliseconds(265), at(2024, 5, 3, 9, 5, 8, 100),
                    at(2024, 5, 3, 9, 5, 7, 835)},
        ArrivalCase{"MergedClusterHandledLater", milliseconds(281), at(2024, 5, 3, 9, 5, 8, 250),
                    at(2024, 5, 3, 9, 5, 7, 969)},
        ArrivalCase{"SameSecond", milliseconds(263), at(2024, 5, 3, 9, 5, 7, 900),
                    at(2024, 5, 3, 9, 5, 7, 637)},
        ArrivalCase{"RoundedToTheNearestMillisecond", microseconds(264'600),
                    at(2024, 5, 3, 9, 5, 8, 0), at(2024, 5, 3, 9, 5, 7, 735)},
        ArrivalCase{"BackOverMidnight", milliseconds(270), at(2024, 5, 4, 0, 0, 0, 150),
                    at(2024, 5, 3, 23, 59, 59, 880)},
        ArrivalCase{"BackOverTheMonthEnd", milliseconds(270), at(2024, 6, 1, 0, 0, 0, 100),
                    at(2024, 5, 31, 23, 59, 59, 830)},
        ArrivalCase{"NoStampIsTheHandling", std::nullopt, at(2024, 5, 3, 9, 5, 8, 100),
                    at(2024, 5, 3, 9, 5, 8, 100)},
        ArrivalCase{"StampAfterTheHandlingIsTheHandling", milliseconds(-40),
                    at(2024, 5, 3, 9, 5, 8, 100), at(2024, 5, 3, 9, 5, 8, 100)}),
    [](const ::testing::TestParamInfo<ArrivalCase>& row) { return std::string(row.param.name); });

// QDateTime compares moments, whatever their time spec, so the table would not notice a result
// converted to another one. The spec and the local time of day are therefore checked by
// themselves.
TEST(WallTimeOfArrival, KeepsTheTimeSpecOfTheWallClock) {
  const QDateTime local(QDate(2024, 5, 3), QTime(9, 5, 8, 100));
  const QDateTime arrival = wallTimeOfArrival(kHandledAt - milliseconds(300), kHandledAt, local);
  EXPECT_EQ(arrival.timeSpec(), Qt::LocalTime);
  EXPECT_EQ(arrival.time(), QTime(9, 5, 7, 800));
}

}  // namespace
}  // namespace tamrelo::protocol
