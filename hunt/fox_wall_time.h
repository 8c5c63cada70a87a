#pragma once

#include "hunt_record.h"

#include <QDateTime>
#include <QTimeZone>

#include <map>
#include <optional>
#include <vector>

namespace tamrelo::hunt {

// Which wall time each fox's clock keeps. A fox's clock has no summer time: set from the
// PC, it keeps the PC's local time of that moment and runs on from there, so that after a
// change of summer time it reads an hour off the PC's local time. Its readings are taken
// as that wall time, so that its offsets lie on one continuous time (clock/calendar.h).
// Pure: fed the runs and the zone.

// The moment that fixed fox `fox`'s wall time, as `runs` tell it: when the newest
// clock-set frame reached it; for a fox this hunt never set, when its offset was first
// found (its clock is taken to keep the wall time of then). None: nothing is known.
std::optional<QDateTime> wallTimeFixedAt(int fox, const std::vector<FoxRunRecord>& runs);

// The offset from UTC (seconds) of that wall time in `zone`, by fox, for each fox of the
// record that has one.
std::map<int, int> foxUtcOffsetsS(const HuntRecord& record, const QTimeZone& zone);

}  // namespace tamrelo::hunt
