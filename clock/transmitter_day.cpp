/*
 * Subtracts the day numbers and wraps by a month's length: 30 read on 1 May is 29 - 30 = -1.
 */
#include "transmitter_day.h"

namespace tamrelo::clock {

int transmitterDaysAhead(int transmitterDay, const QDate& pcDate) {
  int days = transmitterDay - pcDate.day();
  if (days > kHalfMonthDays) days -= pcDate.addMonths(-1).daysInMonth();
  if (days < -kHalfMonthDays) days += pcDate.daysInMonth();
  return days;
}

}  // namespace tamrelo::clock
