/*
 * Compares a clock reading that has only a day of the month with the host's full date, and works
 * out when bytes reach the far end of a serial line. The log text is built from the same offset
 * that callers can ask for directly.
 */
#include "sim_offset.h"

#include <cstdio>
#include <cstdlib>

namespace tamrelo::sim {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;

constexpr int kBitsPerByte = 10;  // start bit, eight data bits, stop bit

milliseconds timeOfDay(const DayTime& t) {
  return std::chrono::hours(t.hour) + std::chrono::minutes(t.minute) + std::chrono::seconds(t.second);
}

std::string clockText(const HostMoment& host) {
  const long long ms = host.timeOfDay.count();
  char text[48];
  std::snprintf(text, sizeof text, "day %u, %02lld:%02lld:%02lld.%03lld", static_cast<unsigned>(host.date.day()),
                ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60, ms % 1000);
  return text;
}

}  // namespace

std::optional<milliseconds> offsetAgainstHost(const DayTime& carried, const HostMoment& host) {
  if (!inRange(carried)) return std::nullopt;
  const std::chrono::sys_days hostDay{host.date};
  std::optional<milliseconds> nearest;
  // Stepping through real dates gets month ends right: at 00:00:00.500 on 1 March, a clock showing
  // 23:59:59 on the last day of February matches shift -1 and gives -86400000 + 86399000 - 500 =
  // -1500 ms.
  for (const days shift : {days(-1), days(0), days(1)}) {
    const std::chrono::year_month_day candidate{hostDay + shift};
    if (static_cast<unsigned>(candidate.day()) != static_cast<unsigned>(carried.day)) continue;
    const milliseconds offset = shift + timeOfDay(carried) - host.timeOfDay;
    if (!nearest || std::abs(offset.count()) < std::abs(nearest->count())) nearest = offset;
  }
  return nearest;
}

std::string describeOffset(const DayTime& carried, const HostMoment& host) {
  const auto offset = offsetAgainstHost(carried, host);
  if (!offset) return "no offset against the PC clock (" + clockText(host) + ")";
  const long long ms = offset->count();
  // to_string writes a minus itself, so only the plus has to be added.
  return "offset " + std::string(ms >= 0 ? "+" : "") + std::to_string(ms) + " ms against the PC clock (" +
         clockText(host) + ")";
}

SimClock::TimePoint lastByteArrival(SimClock::TimePoint writtenAt, std::size_t bytes, int baud) {
  if (baud <= 0) return writtenAt;
  const auto bits = static_cast<long long>(bytes) * kBitsPerByte;
  // Multiplying before dividing keeps the fraction: 12 bytes at 9600 baud are 120 bits, hence
  // 12500 microseconds.
  return writtenAt + std::chrono::microseconds(bits * 1'000'000 / baud);
}

}  // namespace tamrelo::sim
