/*
 * Scans a hunt's runs for the moment that fixed each fox's wall time and converts it to the zone's
 * UTC offset.
 */
#include "fox_wall_time.h"

namespace tamrelo::hunt {
namespace {

void takeEarlier(std::optional<QDateTime>& earliest, const std::optional<ClockOffset>& offset,
                 const std::optional<QDateTime>& at) {
  if (!offset || !at || offset->outcome != ClockOffset::Outcome::Found) return;
  // Compares moments, so the order of the runs does not matter.
  if (!earliest || *at < *earliest) earliest = at;
}

}  // namespace

std::optional<QDateTime> wallTimeFixedAt(int fox, const std::vector<FoxRunRecord>& runs) {
  std::optional<QDateTime> newestSet;
  std::optional<QDateTime> firstFound;
  for (const FoxRunRecord& run : runs) {
    if (run.fox != fox) continue;
    // A frame that left has set the clock, read back or not.
    if (run.clockSetAt && (!newestSet || *run.clockSetAt > *newestSet)) newestSet = run.clockSetAt;
    takeEarlier(firstFound, run.clockBefore, run.clockBeforeAt);
    takeEarlier(firstFound, run.clockNow, run.clockNowAt);
  }
  // Any clock set outranks every found offset: found at 10:00 and set at 12:00 gives 12:00.
  return newestSet ? newestSet : firstFound;
}

std::map<int, int> foxUtcOffsetsS(const HuntRecord& record, const QTimeZone& zone) {
  std::map<int, int> offsets;
  for (const FoxRow& row : record.rows) {
    if (const auto fixedAt = wallTimeFixedAt(row.fox, record.runs)) {
      // The offset in force at that moment, not today's: in Europe/Berlin a July set gives 7200,
      // in winter too.
      offsets[row.fox] = zone.offsetFromUtc(*fixedAt);
    }
  }
  return offsets;
}

}  // namespace tamrelo::hunt
