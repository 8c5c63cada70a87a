#pragma once

#include "clock/clock_offset_finder.h"
#include "clock/clock_reading.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <cmath>
#include <optional>

namespace tamrelo::test {

// A fox clock `offsetMs` ahead of a made-up PC clock (a day and more counts too),
// answering clock queries: the PC clock starts at `startPc` and moves only as the
// queries ask it to, so that tests of the hunt's pure parts run without waiting.
struct MadeUpFox {
  using Steady = std::chrono::steady_clock;

  double offsetMs = 0;
  double ratePpm = 0;  // how fast the offset grows, from the start on
  double replyDelayMs = 5;    // from the query's arrival to the reply's first byte
  double replyLinesMs = 17;   // the reply's four lines at 9600 baud
  QDateTime startPc = QDateTime(QDate(2026, 12, 17), QTime(14, 0, 0, 123));
  // The offset from UTC (seconds) of the wall time the fox was set to; none: the PC's at
  // the start (a fox set in summer time and read in winter time keeps +7200 in Berlin).
  std::optional<int> utcOffsetS;
  // The day of the month it reads whatever its date says: a fox that stepped past a
  // month's end its own way (the 31st on the 1st).
  std::optional<int> readsDay;
  Steady::time_point startSteady = Steady::time_point{} + std::chrono::hours(1);
  double nowMs = 0;  // since the start

  Steady::time_point steadyAt(double ms) const {
    return startSteady + std::chrono::duration_cast<Steady::duration>(
                             std::chrono::duration<double, std::milli>(ms));
  }
  Steady::time_point now() const { return steadyAt(nowMs); }
  // The fox clock's offset `ms` after the start.
  double offsetAt(double ms) const { return offsetMs + ratePpm * 1e-6 * ms; }
  void wait(double ms) { nowMs += ms; }

  // A clock query leaves now; the reading as the session would give it once the reply
  // is complete, and the PC clock moved past it.
  clock::ClockReading ask() {
    clock::ClockReading reading;
    reading.queryLeft = now();
    const double arrivalMs = nowMs + 1.04;
    reading.pcWhenRead = startPc.addMSecs(static_cast<qint64>(std::floor(arrivalMs)));
    const double foxWallMs = static_cast<double>(startPc.toMSecsSinceEpoch()) +
                             utcOffsetS.value_or(startPc.offsetFromUtc()) * 1000.0;
    const double foxMs = foxWallMs + arrivalMs + offsetAt(arrivalMs);
    const auto foxSecond = static_cast<long long>(std::floor(foxMs / 1000));
    reading.outcome = clock::ClockReading::Outcome::Read;
    reading.secondOfDay = static_cast<int>(((foxSecond % 86400) + 86400) % 86400);
    // The fox's day of the month, from its own date: a fox a day ahead, or past
    // midnight before the PC, tells the next day.
    const auto foxDay = static_cast<qint64>(std::floor(static_cast<double>(foxSecond) / 86400));
    reading.day = readsDay.value_or(QDate(1970, 1, 1).addDays(foxDay).day());
    reading.replyBegan = steadyAt(arrivalMs + replyDelayMs);
    nowMs = arrivalMs + replyDelayMs + replyLinesMs;
    return reading;
  }
};

}  // namespace tamrelo::test
