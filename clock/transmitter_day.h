#pragma once

#include <QDate>

namespace tamrelo::clock {

// The transmitter knows the day of the month, not the month: its day lies in the PC's
// month, or in the month before or after when that is nearer.
//
// How many days the transmitter's day `transmitterDay` (1..31) lies ahead of the PC's
// date `pcDate` (negative: behind): a day more than half a month away lies in the
// neighbouring month, so the 1st read on the 31st is tomorrow and the 30th read on the
// 1st yesterday. The clock set's check and the hunt's offset count days by this one
// rule.
int transmitterDaysAhead(int transmitterDay, const QDate& pcDate);

// A day of the month further apart than this lies in the neighbouring month.
inline constexpr int kHalfMonthDays = 15;

}  // namespace tamrelo::clock
