#pragma once

#include "hunt_record.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace tamrelo::hunt {

// How fast a fox's clock runs against the PC's, and how far off it will be at the hunt's
// end, as its runs in the record tell. Pure: fed the runs and the hunt's end, no clock.
//
// A clock set leaves the fox's clock at the PC's second at the moment its frame's last
// byte arrived (FoxRunRecord::clockSetAt), off by the set check's residual. From then on
// each offset found (before a later set, by "Fuchs prüfen", or before "Uhr stellen") is a
// point of the fox's course; the offset gained between two points over the time between
// them is its rate. A set starts the course again: the offset now is the newest point
// since the newest set, the rate the one of the newest set with a point after it (a
// crystal keeps its rate when its clock is set).

// Where the fox's clock stands right after a set. The fox starts the second the frame
// carries when the frame's last byte has arrived, and the frame leaves the PC that byte's
// line time before the second. It cannot arrive earlier than the line allows, but a busy
// machine or the adapter may hand it on late (a USB adapter within a few of its 1 ms
// frames; the simulator on a loaded machine takes it 3 to 5 ms late): the fox then starts
// the second late and stands behind the PC. Early by no more than the byte's own time
// (about 1 ms at 9600 baud: a fox that starts at the stop bit rather than after it), late
// by up to kClockSetLateMs: a set read back at the PC's second leaves the fox's clock
// between −5 ms and +1 ms, its figure the middle and its ± half of that.
inline constexpr double kClockSetLateMs = 5.0;
inline constexpr double kClockSetEarlyMs = 1.0;
inline constexpr double kClockSetOffsetMs = (kClockSetEarlyMs - kClockSetLateMs) / 2;
inline constexpr double kClockSetUncertaintyMs = (kClockSetEarlyMs + kClockSetLateMs) / 2;
// A set read back a whole number of seconds off was not taken as sent (a fox that ignores
// sets, or stored another second): its clock is known only to the whole second.
inline constexpr double kWholeSecondUncertaintyMs = 1000.0;

// One offset of a fox clock against the PC's at a moment, on one continuous time (UTC).
struct OffsetAt {
  QDateTime at;             // UTC
  double offsetMs = 0;      // the fox clock minus the PC's (positive: ahead)
  double uncertaintyMs = 0;  // the offset lies within ± this much
  // The hour that a change of summer time between the fox's set and `at` puts between
  // its clock and the PC's as both show them (clock::wallShiftSeconds); the hunt's end
  // only.
  int wallShiftS = 0;
  // The fox's clock against the PC's as both show them.
  double wallOffsetMs() const { return offsetMs + wallShiftS * 1000.0; }
  bool operator==(const OffsetAt&) const = default;
};

// The offset gained per time elapsed between two points of a fox's course.
struct ClockRate {
  double ppm = 0;             // parts per million (positive: the fox clock gains)
  double uncertaintyPpm = 0;  // the rate lies within ± this much
  OffsetAt from;
  OffsetAt to;
  bool operator==(const ClockRate&) const = default;
};

// Parts per million as seconds per day: 1 ppm gains 86.4 ms a day.
inline constexpr double kSecondsPerDayPerPpm = 86400.0 / 1e6;

struct FoxCourse {
  // From the newest set on, oldest first: the set's own offset (when its check read the
  // clock back), then every offset found after it. Empty before any point.
  std::vector<OffsetAt> sinceSet;
  // From the newest set that has an offset found after it; none before.
  std::optional<ClockRate> rate;
  // The offset at the hunt's end: the newest point run on at the rate to the end, its ±
  // the point's and the rate's over that time, and the hour of a change of summer time
  // between the fox's set and the end apart (wallShiftS). None without a rate, a point
  // since the newest set, or an end.
  std::optional<OffsetAt> atEnd;
  bool operator==(const FoxCourse&) const = default;
};

// Fox `fox`'s course as `runs` tell it (runs of other foxes are passed over); `huntEnd`
// is when the hunt ends (hunt_schedule), none when its start is no date.
FoxCourse foxCourse(int fox, const std::vector<FoxRunRecord>& runs,
                    const std::optional<QDateTime>& huntEnd);

// The courses of foxes 1..N in row order.
std::vector<FoxCourse> foxCourses(const HuntRecord& record, const std::optional<QDateTime>& huntEnd);

// Whether a fox at `atEnd` lies beyond ±tolerance (its clock as both show it, an hour of
// summer time too): by its figure, not by the edge of its
// ±. A rate measured minutes after the set has a wide ±, so that "may leave" would mark
// nearly every fox and would still mark it after its clock was set again; the figure is
// where the fox most likely ends, and the cell shows how sure that is.
bool leavesTolerance(const OffsetAt& atEnd, double toleranceMs);

// A fox that will be off beyond the hunt's end tolerance, and by how much.
struct OffAtEnd {
  int fox = 1;
  double offsetMs = 0;
  bool operator==(const OffAtEnd&) const = default;
};
// The foxes of `record` whose course (`courses`, in row order) ends beyond the plan's
// end tolerance, in row order.
std::vector<OffAtEnd> foxesOffAtEnd(const HuntRecord& record, const std::vector<FoxCourse>& courses);

}  // namespace tamrelo::hunt
