/*
 * Checks the plan for sending a clock-set frame so that its last byte arrives on a whole second of
 * the PC clock. lineTimeOf gives the time the frame spends on the line, and planClockSet uses it
 * to choose a target second, the wait before sending and the clock values to send. When the wait
 * is over, clockSetAtFiring decides from the lateness and the number of earlier replans whether to
 * wait on, send or plan again. The tests follow that order, with the calendar and daylight saving
 * cases in between.
 */
#include "protocol/clock_set_timing.h"
#include "protocol/frames.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tamrelo::protocol {
namespace {

using std::chrono::microseconds;

constexpr int kBaud = 9600;
// Five bytes of ten bits at 9600 baud: 5208.3 µs, rounded up.
constexpr microseconds kFrameLineTime{5209};

// QDateTime resolves milliseconds while the plan counts microseconds, so differences between such
// times are exact multiples of 1000 µs.
QDateTime utcAt(int y, int mo, int d, int h, int mi, int s, int ms) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// The time is bytes * 10 bits / baud, rounded up to a whole microsecond. At 300 baud, 50 bits take
// 166,666.7 µs, which becomes 166,667; at 115200 they take 434.03 µs, which becomes 435. A rate of
// zero or below gives 0 instead of a division.
TEST(ClockSetTiming, LineTimeFollowsTheBaudRate) {
  EXPECT_EQ(lineTimeOf(kClockSetFrameBytes, kBaud), kFrameLineTime);
  EXPECT_EQ(lineTimeOf(kClockSetFrameBytes, 300), microseconds{166'667});
  EXPECT_EQ(lineTimeOf(kClockSetFrameBytes, 115200), microseconds{435});
  EXPECT_EQ(lineTimeOf(kClockSetFrameBytes, 0), microseconds{0});
  EXPECT_EQ(lineTimeOf(kClockSetFrameBytes, -9600), microseconds{0});
}

// One row of the planning table. The clicks are in UTC, so no daylight saving change can shift the
// expected clock.
struct Case {
  const char* name;
  QDateTime click;
  int baud;
  microseconds delay;
  QDateTime target;
  PcClock clock;
};

class PlanClockSet : public testing::TestWithParam<Case> {};

// The target is the first whole second after the click that leaves at least the line time, and the
// delay is what remains once the line time is taken off. A click at .994 leaves 6000 µs, so the
// delay is 6000 - 5209 = 791. At .995 only 5000 µs are left, so the target moves one second on and
// the delay becomes 1,005,000 - 5209 = 999,791.
TEST_P(PlanClockSet, AimsAtTheFirstReachableSecond) {
  const Case& c = GetParam();
  const ClockSetTiming plan = planClockSet(c.click, c.baud, kClockSetFrameBytes);
  EXPECT_EQ(plan.delay, c.delay);
  EXPECT_EQ(plan.target, c.target) << plan.target.toString(Qt::ISODateWithMs).toStdString();
  // The frame carries the clock of the target, not of the click, so a click just before midnight
  // already sends the next day with 0:00:00.
  EXPECT_EQ(plan.clock.day, c.clock.day);
  EXPECT_EQ(plan.clock.hour, c.clock.hour);
  EXPECT_EQ(plan.clock.minute, c.clock.minute);
  EXPECT_EQ(plan.clock.second, c.clock.second);
  // The last byte arrives exactly at the target.
  EXPECT_EQ(plan.delay + plan.lineTime, microseconds{c.click.msecsTo(plan.target) * 1000});
}

// The rows cover the edge between two target seconds, then the carry into a new day, month and
// year, then slow lines. At 50 baud the 50 bits fill the whole second, which gives a delay of
// exactly 0 and is still in time. The case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanClockSet,
    testing::Values(
        Case{"EarlyInASecond", utcAt(2026, 3, 10, 9, 5, 7, 100), kBaud,
             microseconds{900'000} - kFrameLineTime, utcAt(2026, 3, 10, 9, 5, 8, 0), {10, 9, 5, 8}},
        Case{"OnTheWholeSecond", utcAt(2026, 3, 10, 9, 5, 7, 0), kBaud,
             microseconds{1'000'000} - kFrameLineTime, utcAt(2026, 3, 10, 9, 5, 8, 0), {10, 9, 5, 8}},
        Case{"LateButTheLineTimeIsLeft", utcAt(2026, 3, 10, 9, 5, 7, 994), kBaud, microseconds{791},
             utcAt(2026, 3, 10, 9, 5, 8, 0), {10, 9, 5, 8}},
        // 5 ms left, less than the 5.2 ms the frame takes: aim at the second after.
        Case{"TooLateForTheNextSecond", utcAt(2026, 3, 10, 9, 5, 7, 995), kBaud,
             microseconds{1'005'000} - kFrameLineTime, utcAt(2026, 3, 10, 9, 5, 9, 0), {10, 9, 5, 9}},
        Case{"LastMillisecond", utcAt(2026, 3, 10, 9, 5, 7, 999), kBaud,
             microseconds{1'001'000} - kFrameLineTime, utcAt(2026, 3, 10, 9, 5, 9, 0), {10, 9, 5, 9}},
        Case{"JustBeforeMidnight", utcAt(2026, 3, 10, 23, 59, 59, 500), kBaud,
             microseconds{500'000} - kFrameLineTime, utcAt(2026, 3, 11, 0, 0, 0, 0), {11, 0, 0, 0}},
        Case{"LastDayOfAThirtyDayMonth", utcAt(2026, 4, 30, 23, 59, 59, 250), kBaud,
             microseconds{750'000} - kFrameLineTime, utcAt(2026, 5, 1, 0, 0, 0, 0), {1, 0, 0, 0}},
        Case{"LastDayOfFebruaryTooLate", utcAt(2026, 2, 28, 23, 59, 59, 998), kBaud,
             microseconds{1'002'000} - kFrameLineTime, utcAt(2026, 3, 1, 0, 0, 1, 0), {1, 0, 0, 1}},
        Case{"LeapDay", utcAt(2028, 2, 28, 23, 59, 59, 0), kBaud,
             microseconds{1'000'000} - kFrameLineTime, utcAt(2028, 2, 29, 0, 0, 0, 0), {29, 0, 0, 0}},
        Case{"NewYear", utcAt(2026, 12, 31, 23, 59, 59, 600), kBaud,
             microseconds{400'000} - kFrameLineTime, utcAt(2027, 1, 1, 0, 0, 0, 0), {1, 0, 0, 0}},
        // 300 baud: the frame takes 166.7 ms, so a click at .900 aims one second further.
        Case{"SlowLine", utcAt(2026, 3, 10, 9, 5, 7, 900), 300,
             microseconds{1'100'000 - 166'667}, utcAt(2026, 3, 10, 9, 5, 9, 0), {10, 9, 5, 9}},
        // 50 baud: the frame takes a whole second; the wait still stays under one.
        Case{"FrameTakesASecond", utcAt(2026, 3, 10, 9, 5, 7, 0), 50, microseconds{0},
             utcAt(2026, 3, 10, 9, 5, 8, 0), {10, 9, 5, 8}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// At 9600 baud the delay falls from 994,791 µs at .000 to 791 µs at .994, jumps to 999,791 µs at
// .995 and falls again, so the longest wait comes right after the jump.
TEST(ClockSetTiming, TheWaitIsShorterThanASecondForEveryMillisecond) {
  for (int ms = 0; ms < 1000; ++ms) {
    SCOPED_TRACE(ms);
    const QDateTime click = utcAt(2026, 6, 1, 12, 0, 0, ms);
    const ClockSetTiming plan = planClockSet(click, kBaud, kClockSetFrameBytes);
    EXPECT_GE(plan.delay, microseconds{0});
    EXPECT_LT(plan.delay, microseconds{1'000'000});
    EXPECT_EQ(plan.target.time().msec(), 0);
  }
}

// The PC shows local time; what it shows one second later is found on the time line.
TEST(ClockSetTiming, AcrossDaylightSavingChangesTheFrameCarriesWhatThePcWillShow) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid()) << "the time zone database (tzdata) is missing";
  const struct {
    const char* name;
    QDateTime clickUtc;
    PcClock clock;
  } cases[] = {
      // 01:59:59.4 CET; the next second is 03:00:00 CEST.
      {"spring forward", utcAt(2026, 3, 29, 0, 59, 59, 400), {29, 3, 0, 0}},
      // 02:59:59.4 CEST; the next second is 02:00:00 CET, the hour runs again.
      {"fall back", utcAt(2026, 10, 25, 0, 59, 59, 400), {25, 2, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same instant is shown in Berlin time, so the plan has to find the target by elapsed
    // time. Adding one to the wall clock's seconds would carry 02:59:59 to 03:00:00 in the autumn
    // case, where the PC will show 02:00:00.
    const QDateTime click = c.clickUtc.toTimeZone(berlin);
    const ClockSetTiming plan = planClockSet(click, kBaud, kClockSetFrameBytes);
    EXPECT_EQ(plan.delay, microseconds{600'000} - kFrameLineTime);
    EXPECT_EQ(click.msecsTo(plan.target), 600);
    EXPECT_EQ(plan.clock.day, c.clock.day);
    EXPECT_EQ(plan.clock.hour, c.clock.hour);
    EXPECT_EQ(plan.clock.minute, c.clock.minute);
    EXPECT_EQ(plan.clock.second, c.clock.second);
  }
}

// When the timer fires, the PC clock is read again.
TEST(ClockSetTiming, AtFiringEarlyWaitsOnTimeOrSlightlyLateSendsTooLateReplansTwice) {
  using Action = ClockSetFiring::Action;
  // lateBy is negative while the moment is still ahead, and the wait is then its magnitude,
  // however many replans came before. Up to and including 10,000 µs late the frame is sent; beyond
  // that a new plan is made. After two replans a late frame is sent anyway, so a PC that keeps
  // firing late cannot put off the sending forever.
  const struct {
    const char* name;
    microseconds lateBy;
    int replans;
    Action action;
    microseconds wait;
  } cases[] = {
      {"early by 20 ms waits 20 ms", microseconds{-20'000}, 0, Action::Wait, microseconds{20'000}},
      {"early by 1 us waits 1 us", microseconds{-1}, 0, Action::Wait, microseconds{1}},
      {"on the moment sends", microseconds{0}, 0, Action::Send, {}},
      {"10 ms late still sends", microseconds{10'000}, 0, Action::Send, {}},
      {"just over 10 ms late replans", microseconds{10'001}, 0, Action::Replan, {}},
      {"30 ms late replans", microseconds{30'000}, 1, Action::Replan, {}},
      {"late after two replans sends", microseconds{30'000}, 2, Action::Send, {}},
      {"early after two replans still waits", microseconds{-5'000}, 2, Action::Wait,
       microseconds{5'000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClockSetFiring firing = clockSetAtFiring(c.lateBy, c.replans);
    EXPECT_EQ(firing.action, c.action);
    // Rows that send or replan expect a wait of zero, since `{}` makes a zero duration.
    EXPECT_EQ(firing.wait, c.wait);
  }
}

}  // namespace
}  // namespace tamrelo::protocol
