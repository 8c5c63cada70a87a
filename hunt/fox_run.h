#pragma once

#include "clock/clock_offset_finder.h"
#include "fox_on_cable.h"
#include "hunt_record.h"
#include "session/results.h"

#include <QByteArray>

#include <chrono>
#include <map>
#include <optional>
#include <vector>

namespace tamrelo::hunt {

using clock::ClockOffsetFinder;
using clock::ClockReading;
using session::ConfigurationReading;

// One "Prepare", "Check" or "SetClock" of the fox connected now, as a sequence of steps: it is fed
// what the session reports (its values, the port's state, a step's deadline passing)
// and says what to ask of the session next and what the fox's row holds. No Qt object
// and no clock of its own: the hunt (hunt.cpp) carries its actions out and feeds it
// the moments.
//
// Prepare fox k: the clock's offset (ClockOffsetFinder) → the clock set on the PC's
// next second and its check → the hunt's configuration for k and its check. Prepared
// only when both checks hold; any other outcome fails the row naming the step.
// Check: the configuration (which names the hunt's fox on the cable, and so the row:
// placeOnCable) → the clock's offset. Checked when the configuration is the hunt's for
// that fox and the clock, counted in days as well, lies within the tolerance with the
// whole of its ±; else Failed with what differs (a clock whose ± reaches beyond the
// tolerance is not known to hold). A fox that is none of the hunt's (no reply, no
// configuration, a fox from the box or of another hunt) yields no row at all, only what
// was found (unplaced()): a check never makes a stranger one of the hunt's foxes.
// SetClock ("Uhr stellen"): the configuration (placeOnCable, as for a check) → the
// clock's offset → the clock set on the PC's next second and its check, as Prepare sets
// it, and no configuration frame. It ends Checked when the set's check holds, else Failed
// naming the step; a fox that is not one of the hunt's gets no clock set and yields no
// row.
// What the fox holds after a configuration frame is compared with the hunt's values for
// the run's own row, never with whatever frame was sent last.
class FoxRun {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // How long a step waits for the session's answer before it fails: the session itself
  // answers every query within its deadline (1.5 s), a clock set's check within about
  // two seconds and a configuration's within about three and a half; these catch
  // anything lost on the way.
  static constexpr std::chrono::milliseconds kQueryWaitMs{3000};
  static constexpr std::chrono::milliseconds kCheckWaitMs{5000};
  // How narrowly the clock's offset is found, before the clock set and by "Fuchs
  // prüfen": twice as narrowly as ±20 ms, so that a moment misread on a busy machine
  // still leaves it within. A check minutes after the set gives the fox's rate from it.
  static constexpr std::chrono::milliseconds kClockWantedMs{10};

  struct Action {
    enum class What {
      None,               // wait for what was asked, at most until deadline()
      ReadClock,          // Session::readClock
      ReadConfiguration,  // Session::readConfiguration
      SetClock,           // Session::setClockFromPc
      SendConfiguration,  // Session::sendConfiguration(frame)
      Finished,           // the row is final
    };
    What what = What::None;
    QByteArray frame;  // SendConfiguration only
    // ReadClock only: not before this moment (the finder's plan).
    std::optional<TimePoint> at;
  };

  static FoxRun prepare(const HuntPlan& plan, int fox, std::chrono::milliseconds clockBudget);
  // `record`: the hunt as it stands, whose runs tell which fox is on the cable.
  static FoxRun check(const HuntRecord& record, std::chrono::milliseconds clockBudget,
                      std::chrono::milliseconds tolerance);
  static FoxRun setClock(const HuntRecord& record, std::chrono::milliseconds clockBudget);

  // The offset from UTC (seconds) of the wall time each fox's clock was set to, by its
  // identifier (hunt/fox_wall_time.h): its clock is read so. A fox not named keeps the
  // PC's wall time.
  void setFoxUtcOffsets(std::map<int, int> offsetsS) { foxUtcOffsetsS_ = std::move(offsetsS); }

  // Begins at `now`; with the port not open it finishes at once (Prepare: PortNotOpen;
  // Check, SetClock: unplaced).
  Action start(bool portOpen, TimePoint now);
  Action clockRead(const ClockReading& reading, TimePoint now);
  Action clockChecked(const ClockCheck& check, TimePoint now);
  Action configurationRead(const ConfigurationReading& reading, TimePoint now);
  Action configurationChecked(const ConfigurationCheck& check, TimePoint now);
  // The port closed or hung up: whatever step runs fails.
  Action portClosed(TimePoint now);
  // Call when deadline() has passed without the answer the step waits for.
  Action timedOut(TimePoint now);

  bool finished() const { return step_ == Step::Finished; }
  // The row it runs on: for a Check none until the fox's identifier is known, and none
  // at all when it could not be named.
  std::optional<int> fox() const;
  // A finished Check or SetClock that yields no row: what it found instead.
  const std::optional<CheckPlace>& unplaced() const { return unplaced_; }
  // The row as the run has it: Running until finished (doneAt is the caller's).
  const FoxRow& row() const { return row_; }
  // Until when the step waits; none while it waits for nothing or is finished.
  std::optional<TimePoint> deadline() const { return deadline_; }

 private:
  enum class Step {
    NotStarted,
    ClockBefore,      // Prepare, SetClock: finding the offset
    ClockSet,         // Prepare, SetClock: the set and its check
    Configuration,    // Prepare: the frame and its check
    ReadIdentifier,   // Check, SetClock: the configuration read
    ClockNow,         // Check: finding the offset
    Finished,
  };

  FoxRun(FoxRow::Run run, HuntRecord record, int fox, std::chrono::milliseconds clockBudget,
         std::chrono::milliseconds tolerance);
  Action fail(FoxRow::Step step);
  Action finish(FoxRow::State state, FoxRow::Step step = FoxRow::Step::None);
  Action wait(TimePoint now, std::chrono::milliseconds howLong, Action action);
  Action askClock(TimePoint now);
  Action clockFound(const ClockOffset& offset, TimePoint now);
  Action checkDone();
  Action leaveUnplaced(CheckPlace place);
  // Finds the clock's offset of the row's fox, read as the wall time it was set to.
  Action findOffset(TimePoint now);

  FoxRow::Run run_;
  // The hunt as the run began: its plan, and for Check and SetClock the runs that tell
  // which fox of the hunt is on the cable.
  HuntRecord record_;
  bool identified_ = false;
  std::optional<CheckPlace> unplaced_;
  std::chrono::milliseconds tolerance_;
  std::map<int, int> foxUtcOffsetsS_;
  ClockOffsetFinder finder_;
  Step step_ = Step::NotStarted;
  FoxRow row_;
  std::optional<TimePoint> deadline_;
};

// The configuration frame fox `fox` of the hunt gets; none when a value makes no byte.
std::optional<QByteArray> huntConfigurationFrame(const HuntPlan& plan, int fox);
// What a fox holds (its reply's lines) against the hunt's values for fox `fox`.
ConfigurationCheck configurationAgainstPlan(const HuntPlan& plan, int fox,
                                            const ConfigurationReading& reading);

}  // namespace tamrelo::hunt
