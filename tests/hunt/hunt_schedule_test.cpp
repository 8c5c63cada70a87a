// When a hunt starts and ends and who sends at a moment, fed with made-up moments: the
// start day's nearest date around month and year ends and in months that lack it, the
// end after runs × N × T, and before, during (each fox's turn, its first and last second,
// a later run) and after a hunt.
#include "hunt/hunt_schedule.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <optional>

namespace tamrelo::hunt {
namespace {

using namespace std::chrono_literals;
using Reason = NoStartDate::Reason;

// In UTC, so that no summer time of the machine's zone moves an hour between two dates.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
              int ms = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

HuntPlan startingOn(int day, int hour = 15, int minute = 0, int second = 0) {
  return HuntPlan{day, hour, minute, second, 5, 60, 100};
}

TEST(HuntStart, IsTheDateWithTheStartDayNearestToNow) {
  const struct {
    const char* name;
    HuntPlan plan;
    QDateTime now;
    QDateTime start;
  } cases[] = {
      {"later today", startingOn(17), utc(2026, 12, 17, 9), utc(2026, 12, 17, 15)},
      {"earlier today: hours ago, not a month ahead", startingOn(17, 6), utc(2026, 12, 17, 9),
       utc(2026, 12, 17, 6)},
      {"the 1st, seen on the 30th, lies in the next month", startingOn(1), utc(2026, 4, 30, 20),
       utc(2026, 5, 1, 15)},
      {"the 17th, seen on the 18th, was yesterday", startingOn(17), utc(2026, 6, 18, 10),
       utc(2026, 6, 17, 15)},
      {"the 1st, seen on new year's eve, lies in the next year", startingOn(1),
       utc(2026, 12, 31, 12), utc(2027, 1, 1, 15)},
      {"the 31st, seen on new year's day, was in the last year", startingOn(31),
       utc(2027, 1, 1, 12), utc(2026, 12, 31, 15)},
      {"the 31st in a month that has it", startingOn(31), utc(2026, 5, 29), utc(2026, 5, 31, 15)},
      {"the 29th of February in a leap year", startingOn(29), utc(2028, 2, 27),
       utc(2028, 2, 29, 15)},
      {"the 30th, seen on the 16th, lies ahead in this month", startingOn(30, 0),
       utc(2026, 3, 16, 0), utc(2026, 3, 30, 0)},
      {"equally far ahead and behind: ahead", startingOn(3, 12), utc(2026, 4, 18, 12),
       utc(2026, 5, 3, 12)},
      {"a second short of the middle: behind", startingOn(3, 12, 0, 0), utc(2026, 4, 18, 11, 59, 59),
       utc(2026, 4, 3, 12)},
      {"the start's time of day to the second", startingOn(18, 6, 45, 30),
       utc(2026, 6, 18, 6, 45, 29), utc(2026, 6, 18, 6, 45, 30)},
      // Once April is over its missing 31st has passed: May's is next, for two weeks and more.
      {"the 31st on the 2nd of May", startingOn(31), utc(2026, 5, 2), utc(2026, 5, 31, 15)},
      {"the 31st on the 10th of May", startingOn(31), utc(2026, 5, 10), utc(2026, 5, 31, 15)},
      {"the 30th on the 1st of March", startingOn(30), utc(2026, 3, 1), utc(2026, 3, 30, 15)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HuntStart start = huntStart(c.plan, c.now);
    ASSERT_TRUE(start) << "no start: reason " << static_cast<int>(start.error().reason);
    EXPECT_EQ(start.value(), c.start) << start.value().toString(Qt::ISODate).toStdString();
  }
}

TEST(HuntStart, ADayTheNearestMonthLacksOrNoMonthHasIsNoDate) {
  const struct {
    const char* name;
    HuntPlan plan;
    QDateTime now;
    NoStartDate why;
  } cases[] = {
      {"the 31st near the end of April", startingOn(31), utc(2026, 4, 29),
       {Reason::MonthLacksDay, 31, 2026, 4}},
      {"the 30th late in February", startingOn(30), utc(2026, 2, 26),
       {Reason::MonthLacksDay, 30, 2026, 2}},
      {"the 29th of February in a common year", startingOn(29), utc(2027, 2, 27),
       {Reason::MonthLacksDay, 29, 2027, 2}},
      {"day 0", startingOn(0), utc(2026, 4, 29), {Reason::NoSuchDay, 0}},
      {"day 32", startingOn(32), utc(2026, 4, 29), {Reason::NoSuchDay, 32}},
      {"hour 24", startingOn(17, 24), utc(2026, 4, 29), {Reason::NoSuchTime, 17}},
      {"minute 60", startingOn(17, 15, 60), utc(2026, 4, 29), {Reason::NoSuchTime, 17}},
      {"second 60", startingOn(17, 15, 0, 60), utc(2026, 4, 29), {Reason::NoSuchTime, 17}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HuntStart start = huntStart(c.plan, c.now);
    ASSERT_FALSE(start) << start.value().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(start.error(), c.why);
  }
}

// Europe/Berlin's clocks go from 02:00 to 03:00 on the last Sunday of March: a start in
// that hour is no moment, and nothing may run on it.
TEST(HuntStart, ATimeThatTheChangeToSummerTimeSkipsIsNoStart) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  const QDateTime saturday(QDate(2026, 3, 28), QTime(20, 0), berlin);
  const HuntStart skipped = huntStart(startingOn(29, 2, 30), saturday);
  ASSERT_FALSE(skipped) << skipped.value().toString(Qt::ISODate).toStdString();
  EXPECT_EQ(skipped.error(), (NoStartDate{Reason::TimeSkipped, 29, 2026, 3}));
  // The hour before and after it are there, an hour of the clock apart on the wall but
  // no time at all apart on the line.
  const HuntStart before = huntStart(startingOn(29, 1, 59, 59), saturday);
  const HuntStart after = huntStart(startingOn(29, 3, 0), saturday);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before.value().secsTo(after.value()), 1);
  // The hour autumn's change repeats is a moment: one of the two.
  EXPECT_TRUE(huntStart(startingOn(25, 2, 30), QDateTime(QDate(2026, 10, 24), QTime(20, 0), berlin)));
}

// A record keeps the start nearest to when it was made, however late it is shown or saved.
TEST(RecordStart, IsTheStartNearestToWhenTheRecordWasMade) {
  HuntRecord record;
  record.plan = startingOn(30, 10);
  record.begunAt = utc(2026, 11, 29, 18);
  const QDateTime shownOn = utc(2026, 12, 16, 12);
  const HuntStart start = recordStart(record, shownOn);
  ASSERT_TRUE(start);
  EXPECT_EQ(start.value(), utc(2026, 11, 30, 10));
  EXPECT_EQ(recordEnd(record, shownOn), utc(2026, 11, 30, 10).addSecs(5 * 60 * 100));
  // Not what the same plan, begun now, would give.
  EXPECT_EQ(huntStart(record.plan, shownOn).value(), utc(2026, 12, 30, 10));
  // In the zone it is shown in.
  const QTimeZone berlin("Europe/Berlin");
  const HuntStart inBerlin =
      recordStart(record, QDateTime(QDate(2026, 12, 16), QTime(12, 0), berlin));
  ASSERT_TRUE(inBerlin);
  EXPECT_EQ(inBerlin.value(), QDateTime(QDate(2026, 11, 30), QTime(10, 0), berlin));
}

TEST(StartNotes, SayWhenAMonthsEndOrAChangeOfSummerTimeLiesBeforeTheStart) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  const auto at = [&berlin](int year, int month, int day, int hour) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), berlin);
  };
  const struct {
    const char* name;
    QDateTime now;
    QDateTime start;
    StartNotes notes;
  } cases[] = {
      {"the same day", at(2026, 6, 17, 9), at(2026, 6, 17, 15), {}},
      {"the next morning", at(2026, 6, 17, 20), at(2026, 6, 18, 10), {}},
      {"past a 31st: a fox steps to the 1st", at(2026, 5, 31, 20), at(2026, 6, 1, 10), {}},
      {"past a 30th: a fox may count the 31st", at(2026, 4, 30, 20), at(2026, 5, 1, 10), {true, 0}},
      {"past February's end", at(2026, 2, 27, 20), at(2026, 3, 2, 10), {true, 0}},
      {"past the year's end", at(2026, 12, 31, 20), at(2027, 1, 1, 10), {}},
      {"the Saturday evening before autumn's change", at(2026, 10, 24, 20), at(2026, 10, 25, 10),
       {false, -3600}},
      // ... on the 28th: past it a fox may step to the 29th or to the 1st.
      {"the Saturday evening before spring's change", at(2026, 3, 28, 20), at(2026, 3, 29, 10),
       {true, 3600}},
      {"past a 31st, after autumn's change", at(2026, 10, 31, 8), at(2026, 11, 1, 10), {}},
      {"past the 28th to the 30th, and autumn's change", at(2026, 10, 24, 20), at(2026, 11, 1, 10),
       {true, -3600}},
      {"the start has come", at(2026, 10, 25, 10), at(2026, 10, 25, 10), {}},
      {"the start has passed", at(2026, 5, 1, 12), at(2026, 4, 30, 10), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(startNotes(c.start, c.now), c.notes);
  }
}

TEST(HuntStart, KeepsTheZoneOfNow) {
  const QDateTime local(QDate(2026, 6, 17), QTime(9, 0));
  const HuntStart start = huntStart(startingOn(17), local);
  ASSERT_TRUE(start);
  EXPECT_EQ(start.value().timeSpec(), local.timeSpec());
  EXPECT_EQ(start.value(), QDateTime(QDate(2026, 6, 17), QTime(15, 0)));
}

TEST(HuntEnd, IsRunsTimesFoxesTimesTransmitTimeAfterTheStart) {
  const struct {
    const char* name;
    HuntPlan plan;
    QDateTime start;
    std::chrono::seconds cycle;
    QDateTime end;
  } cases[] = {
      {"three foxes, a minute each, 120 runs: six hours", {18, 6, 45, 30, 3, 60, 120},
       utc(2026, 6, 18, 6, 45, 30), 180s, utc(2026, 6, 18, 12, 45, 30)},
      {"past midnight", {18, 20, 0, 0, 5, 60, 100}, utc(2026, 6, 18, 20), 300s,
       utc(2026, 6, 19, 4, 20)},
      {"past the month's end", {30, 23, 0, 0, 2, 90, 40}, utc(2026, 6, 30, 23), 180s,
       utc(2026, 7, 1, 1)},
      {"the longest plan the fields make", {1, 0, 0, 0, 255, 255, 255}, utc(2026, 1, 1),
       65025s, utc(2026, 1, 1).addSecs(255LL * 255 * 255)},
      {"no runs", {18, 6, 0, 0, 3, 60, 0}, utc(2026, 6, 18, 6), 180s, utc(2026, 6, 18, 6)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntCycle(c.plan), c.cycle);
    EXPECT_EQ(huntEnd(c.plan, c.start), c.end);
  }
}

TEST(HuntSlot, SaysWhoSendsAtAMomentAndForHowLongStill) {
  // Three foxes, a minute each, two runs: 06:00:00 to 06:06:00.
  const HuntPlan plan{18, 6, 0, 0, 3, 60, 2};
  const QDateTime start = utc(2026, 6, 18, 6);
  using Phase = HuntSlot::Phase;
  const auto during = [](int fox, int run, std::chrono::milliseconds left,
                         std::chrono::milliseconds intoCycle) {
    return HuntSlot{Phase::During, 0ms, fox, run, left, intoCycle};
  };
  const struct {
    const char* name;
    QDateTime moment;
    HuntSlot slot;
  } cases[] = {
      {"9 h 12 min before", start.addSecs(-(9 * 3600 + 12 * 60)),
       {Phase::Before, (9h + 12min)}},
      {"a millisecond before", start.addMSecs(-1), {Phase::Before, 1ms}},
      {"fox 1's first second", start, during(1, 1, 60s, 0ms)},
      {"fox 1's last second", start.addSecs(59), during(1, 1, 1s, 59s)},
      {"fox 1's last millisecond", start.addMSecs(59999), during(1, 1, 1ms, 59999ms)},
      {"fox 2's first second", start.addSecs(60), during(2, 1, 60s, 60s)},
      {"fox 2 with 50 s to go", start.addSecs(70), during(2, 1, 50s, 70s)},
      {"fox 2's last second", start.addSecs(119), during(2, 1, 1s, 119s)},
      {"fox 3's first second", start.addSecs(120), during(3, 1, 60s, 120s)},
      {"fox 3's last second", start.addSecs(179), during(3, 1, 1s, 179s)},
      {"the second run begins with fox 1", start.addSecs(180), during(1, 2, 60s, 0ms)},
      {"the last fox's last second", start.addSecs(359), during(3, 2, 1s, 179s)},
      {"the end itself", start.addSecs(360), {Phase::After}},
      {"a day after", start.addDays(1), {Phase::After}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntSlotAt(plan, start, c.moment), c.slot);
  }
}

TEST(HuntSlot, AHuntWithoutLengthIsOverAsItBegins) {
  const QDateTime start = utc(2026, 6, 18, 6);
  for (const HuntPlan& plan : {HuntPlan{18, 6, 0, 0, 3, 0, 100}, HuntPlan{18, 6, 0, 0, 3, 60, 0},
                               HuntPlan{18, 6, 0, 0, 0, 60, 100}}) {
    EXPECT_EQ(huntSlotAt(plan, start, start).phase, HuntSlot::Phase::After);
    EXPECT_EQ(huntSlotAt(plan, start, start.addSecs(-5)),
              (HuntSlot{HuntSlot::Phase::Before, 5s}));
  }
}

}  // namespace
}  // namespace tamrelo::hunt
