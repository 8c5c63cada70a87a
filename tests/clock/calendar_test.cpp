// The calendar a transmitter's clock lives in, on made-up moments: which date a start day
// means around short months and the year's end, how its day count runs on past a month's
// end, where its time of day lies across midnight, and the hour that summer time moves
// between a set and a reading (Europe/Berlin's two changes).
#include "clock/calendar.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace tamrelo::clock {
namespace {

// UTC has no summer time, so each wall time built here exists exactly once and stays as written.
// The hour defaults to noon, and rows that turn on the time of day give their own.
QDateTime wall(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// The nearest date wins, and a tie goes ahead: on the 18th of April the 3rd lies 15 days back and
// 15 days on, so the 3rd of May is expected. A month without the day is named only while it lasts:
// the 31st gives April's lack on the 30th at 23:00, but the 31st of May from the 1st at 06:00.
TEST(DateOfDay, IsTheNearestDateWithTheDayAndPassesOverAMissingDayOnceItsMonthIsOver) {
  const struct {
    const char* name;
    int day;
    QDateTime now;
    QDate date;  // invalid: `lacking` is named instead
    // Compared only in rows whose `date` is invalid; elsewhere it stays empty and is not looked
    // at.
    MonthWithoutDay lacking;
  } cases[] = {
      {"today", 17, wall(2026, 6, 17), {2026, 6, 17}, {}},
      {"the 17th, seen on the 18th, was yesterday", 17, wall(2026, 6, 18), {2026, 6, 17}, {}},
      {"the 1st, seen on the 30th of a 30-day month, is tomorrow", 1, wall(2026, 4, 30),
       {2026, 5, 1}, {}},
      {"the 1st, seen on new year's eve, is next year's", 1, wall(2026, 12, 31), {2027, 1, 1}, {}},
      {"the 31st, seen on new year's day, was last year's", 31, wall(2027, 1, 1), {2026, 12, 31}, {}},
      {"the 31st late in April: April lacks it", 31, wall(2026, 4, 29), {}, {2026, 4}},
      {"the 31st on the last of April: still April's", 31, wall(2026, 4, 30, 23), {}, {2026, 4}},
      {"the 31st on the 1st of May: April's has passed", 31, wall(2026, 5, 1, 6), {2026, 5, 31}, {}},
      {"the 31st on the 10th of May", 31, wall(2026, 5, 10), {2026, 5, 31}, {}},
      {"the 31st on the 15th of May", 31, wall(2026, 5, 15), {2026, 5, 31}, {}},
      {"the 31st early in April: March's, a few days ago", 31, wall(2026, 4, 5), {2026, 3, 31}, {}},
      {"the 30th late in February", 30, wall(2026, 2, 26), {}, {2026, 2}},
      {"the 30th on the 1st of March", 30, wall(2026, 3, 1), {2026, 3, 30}, {}},
      {"the 29th of February in a leap year", 29, wall(2028, 2, 27), {2028, 2, 29}, {}},
      {"the 29th of February in a common year", 29, wall(2027, 2, 27), {}, {2027, 2}},
      {"equally far ahead and behind: ahead", 3, wall(2026, 4, 18), {2026, 5, 3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The time given is noon in every row, so the rows differ only in the day and in `now`.
    const DateOfDay date = dateOfDay(c.day, QTime(12, 0), c.now);
    if (c.date.isValid()) {
      ASSERT_TRUE(date) << "lacking " << date.error().month;
      EXPECT_EQ(date.value(), c.date) << date.value().toString(Qt::ISODate).toStdString();
    } else {
      // The message is evaluated only when the assertion fails, which is just when there is a
      // value to read.
      ASSERT_FALSE(date) << date.value().toString(Qt::ISODate).toStdString();
      EXPECT_EQ(date.error(), c.lacking);
    }
  }
}

// After the 28th, 29th or 30th the next day may be the 1st or not, depending on a month the day
// number doesn't tell, so a count that has to step past one of them gives nothing. The 31st is
// surely followed by the 1st: from 31 to 5 is one step and four more, 5.
TEST(TransmitterDaysUntil, CountsOnlySureSteps) {
  const struct {
    const char* name;
    int from;
    int to;
    std::optional<int> days;
  } cases[] = {
      {"the same day", 29, 29, 0},
      {"within the month", 5, 20, 15},
      {"up to the 28th", 27, 28, 1},
      {"past the 28th", 28, 29, std::nullopt},
      {"past the 30th", 30, 1, std::nullopt},
      {"from the 31st to the 1st", 31, 1, 1},
      {"from the 31st into the next month", 31, 5, 5},
      {"round past a month's end from the 20th", 20, 5, std::nullopt},
      {"a day no clock has", 0, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(transmitterDaysUntil(c.from, c.to), c.days);
  }
}

// Late is the transmitter's count of days to the start less the calendar's. Reading 11 on the 10th
// of May with the start on the 17th, it has 6 days to go instead of 7: -1, a day early. Reading 31
// on the 1st with the start on the 5th, it has 5 instead of 4: 1, a day late.
TEST(StartLateDays, SaysWhenATransmitterReachesTheStartDay) {
  const struct {
    const char* name;
    int transmitterDay;
    QDate today;
    QDate start;
    // Empty also where day numbers alone would mislead: from the 10th of May to the 10th of July
    // they count 0 days, though 61 lie between.
    std::optional<int> late;
  } cases[] = {
      {"in step, the start later this month", 10, {2026, 5, 10}, {2026, 5, 17}, 0},
      {"in step across a 31-day month's end", 31, {2026, 5, 31}, {2026, 6, 1}, 0},
      {"in step across a 30-day month's end: not sure", 30, {2026, 4, 30}, {2026, 5, 1},
       std::nullopt},
      {"in step across February's end: not sure", 27, {2026, 2, 27}, {2026, 3, 2}, std::nullopt},
      {"the 31st on the 1st, the start today: a day late", 31, {2026, 5, 1}, {2026, 5, 1}, 1},
      {"the 31st on the 1st, the start on the 5th: a day late", 31, {2026, 5, 1}, {2026, 5, 5}, 1},
      {"a day ahead: a day early", 11, {2026, 5, 10}, {2026, 5, 17}, -1},
      {"the 31st on the 30th of April: in step again on the 1st", 31, {2026, 4, 30}, {2026, 5, 5}, 0},
      {"the start has passed", 10, {2026, 5, 10}, {2026, 5, 9}, std::nullopt},
      {"the start more than a month ahead", 10, {2026, 5, 10}, {2026, 7, 10}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(startLateDays(c.transmitterDay, c.today, c.start), c.late);
  }
}

// A time of day names no date, so the date that brings it closest to the wall time is taken. 79200
// is 22:00: against 09:00 it lies 13 hours ahead on the same date but 11 behind on the day before,
// hence -39,600,000. The time goes in as seconds and the difference comes out in milliseconds.
TEST(PlaceTimeOfDay, PutsTheTimeOnTheDateWhereItLiesNearest) {
  const struct {
    const char* name;
    int secondOfDay;
    // Hides the function `wall` inside the struct only; the rows below still call the function.
    QDateTime wall;
    PlacedTime placed;
  } cases[] = {
      {"the same second", 36000, wall(2026, 5, 1, 10), {{2026, 5, 1}, 0}},
      {"two seconds behind across midnight", 86398, wall(2026, 5, 1, 0, 0, 0), {{2026, 4, 30}, -2000}},
      {"a second ahead across the year's end", 0, wall(2026, 12, 31, 23, 59, 59),
       {{2027, 1, 1}, 1000}},
      {"eleven hours behind: yesterday's evening", 79200, wall(2026, 5, 1, 9), {{2026, 4, 30}, -39600'000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeTimeOfDay(c.secondOfDay, c.wall), c.placed);
  }
}

// The shift is the zone's UTC offset at the set less that at the reading: in autumn 7200 - 3600 =
// 3600, in spring 3600 - 7200 = -3600.
TEST(WallShift, IsTheHourThatSummerTimeMovedBetweenASetAndAReading) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  // The hours used keep clear of the night hour that is skipped in March and repeated in October,
  // so each names one moment.
  const auto at = [&berlin](int month, int day, int hour) {
    return QDateTime(QDate(2026, month, day), QTime(hour, 0), berlin);
  };
  const struct {
    const char* name;
    QDateTime setAt;
    QDateTime at;
    int shiftS;
  } cases[] = {
      {"set on Saturday evening, read on Sunday after autumn's change", at(10, 24, 20),
       at(10, 25, 9), 3600},
      {"set before spring's change, read after it", at(3, 28, 20), at(3, 29, 9), -3600},
      {"no change between", at(10, 25, 8), at(10, 25, 9), 0},
      // The moment, not its zone, counts: a set kept in UTC is read in the reading's zone.
      {"a set kept in UTC", at(10, 24, 20).toUTC(), at(10, 25, 9), 3600},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wallShiftSeconds(c.setAt, c.at), c.shiftS);
  }
}

}  // namespace
}  // namespace tamrelo::clock
