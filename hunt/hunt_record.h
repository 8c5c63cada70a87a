#pragma once

#include "clock/clock_offset_finder.h"
#include "session/results.h"

#include <QDateTime>
#include <QMetaType>

#include <array>
#include <optional>
#include <vector>

namespace tamrelo::hunt {

// The values the hunt keeps are those the session and the clock measure.
using clock::ClockOffset;
using session::ClockCheck;
using session::ConfigurationCheck;
using session::ConfigurationField;
using session::kConfigurationFields;

// A hunt being prepared, as values: what every fox of it shares, every run on each fox
// with what it found and did, and one row for each fox 1..N as those runs leave it. The
// hunt's driver (hunt.h) keeps it and writes it to its record file after every change;
// windows show it, and the words of each cell are written where they are shown
// (ui/texts). Plain data: no Qt object, no clock, no file.

// The end tolerance a hunt begins with, and the range a record may hold.
inline constexpr int kDefaultEndToleranceMs = 500;
inline constexpr int kLeastEndToleranceMs = 100;
inline constexpr int kLargestEndToleranceMs = 60'000;

// What every fox of a hunt shares, taken from the main window's fields when the hunt
// begins, fixed for the hunt but for the end tolerance, which the hunt window changes.
struct HuntPlan {
  int startDay = 1;  // of the month
  int startHour = 15;
  int startMinute = 0;
  int startSecond = 0;
  int foxCount = 5;  // N: the hunt's foxes are 1..N
  int transmitTimeSeconds = 60;
  int runs = 100;
  // "Toleranz am Ende": a fox whose clock will be off by more at the hunt's end is marked
  // (fox_rate.h). Half a second: a fox half a second late is still heard in its own turn
  // and not over the next one's first word; hunters timing a fox notice more.
  int endToleranceMs = kDefaultEndToleranceMs;

  // The configuration fox `fox` must hold, in frame order (identifier = `fox`).
  std::array<int, kConfigurationFields> configurationFor(int fox) const {
    return {startDay, startHour, startMinute, startSecond, fox, foxCount, transmitTimeSeconds,
            runs};
  }
  bool operator==(const HuntPlan&) const = default;
};

// One fox of the hunt.
struct FoxRow {
  enum class State {
    Open,       // "offen": nothing done yet
    Running,    // "wird vorbereitet …" (or being checked): a step runs on this row now
    Prepared,   // "vorbereitet": clock set and checked, configuration sent and checked
    Checked,    // "geprüft": "Fuchs prüfen" found the hunt's configuration and a clock
                // within ±1 s
    Failed,     // "Fehler": the step in `failedStep` did not complete or found a fault
  };
  // What the row's last run was. SetClock: "Uhr stellen", the clock of the fox on the
  // cable set alone, without a configuration frame.
  enum class Run { None, Prepare, Check, SetClock };
  // The step of the last run that did not complete or found a fault (Failed only).
  enum class Step {
    None,
    PortNotOpen,         // the port was not open: nothing was sent
    ClockBefore,         // finding the fox clock's offset before setting it
    ClockSet,            // the clock set or its check (see clockAfter)
    Configuration,       // the configuration or its check (see configuration)
    Identifier,          // "Fuchs prüfen": the fox holds no identifier of this hunt
  };

  int fox = 1;  // the identifier, 1..N
  State state = State::Open;
  Run lastRun = Run::None;
  Step failedStep = Step::None;
  // "Uhr vorher": the offset found before the clock was set (Prepare, SetClock).
  std::optional<ClockOffset> clockBefore;
  // "Uhr danach" after Prepare or SetClock: the clock set's check, in whole seconds.
  std::optional<ClockCheck> clockSetCheck;
  // "Uhr danach" after Check: the offset found by "Fuchs prüfen"; within ±1 s is
  // "geprüft", else the difference.
  std::optional<ClockOffset> clockNow;
  // "Konfiguration": what the fox holds against the hunt's values for this fox (`sent`
  // holds the hunt's values also after a Check, which sends nothing).
  std::optional<ConfigurationCheck> configuration;
  // "Zeit": when the last finished run ended; none while it runs or before.
  std::optional<QDateTime> doneAt;
  // The newest run of this fox was cut off by the end of the program (a crash, a kill)
  // and took nothing from the runs before it: its kind, shown beside the state.
  std::optional<Run> interruptedRun;

  bool operator==(const FoxRow&) const = default;
};

// One run of one fox as the record keeps it: every run of every fox is kept, in the
// order they began, and a fox's row follows from them (run_history.h). Its moments are
// the PC's, in UTC, to the millisecond, so that how fast a fox's clock runs can be
// worked out from the offsets found and the clock sets: a set leaves the clock at the
// PC's second at `clockSetAt`, and each offset held at its moment.
struct FoxRunRecord {
  int fox = 1;                          // the row it ran on
  FoxRow::Run kind = FoxRow::Run::Prepare;  // never None
  // Running while it runs; Prepared, Checked or Failed once it finished. A SetClock
  // whose set was read back and held is Checked; its fox's row keeps its own state
  // (run_history.h).
  FoxRow::State state = FoxRow::State::Running;
  FoxRow::Step failedStep = FoxRow::Step::None;  // Failed only
  // It never finished: the program ended during it. Its state stays Running, and
  // nothing it found counts.
  bool interrupted = false;
  // None in a run carried over from a record that did not keep it.
  std::optional<QDateTime> startedAt;
  std::optional<QDateTime> endedAt;  // finished runs only

  // Prepare, SetClock: the offset found before the clock was set, and when it was found.
  std::optional<ClockOffset> clockBefore;
  std::optional<QDateTime> clockBeforeAt;
  // Prepare, SetClock: when the clock-set frame's last byte reached the fox, which then began
  // the PC's second it carried; and what reading the clock back found.
  std::optional<QDateTime> clockSetAt;
  std::optional<ClockCheck> clockSetCheck;
  // Check: the offset found, and when it was found.
  std::optional<ClockOffset> clockNow;
  std::optional<QDateTime> clockNowAt;
  // What the fox holds against the hunt's values for it (SetClock: as it was read to
  // name the fox; nothing was sent).
  std::optional<ConfigurationCheck> configuration;

  bool finished() const {
    return state != FoxRow::State::Running && state != FoxRow::State::Open;
  }
  bool operator==(const FoxRunRecord&) const = default;
};

// The whole hunt: its plan, when its record was made (UTC), every run of its foxes, and
// one row per fox 1..N in order as those runs leave it (rowsOfRuns, run_history.h;
// whoever changes `runs` lays `rows` out anew).
struct HuntRecord {
  HuntPlan plan;
  QDateTime begunAt;
  std::vector<FoxRow> rows;
  std::vector<FoxRunRecord> runs;

  bool operator==(const HuntRecord&) const = default;
};

// What the hunt window's line says is connected now.
struct ConnectedFox {
  enum class Kind {
    PortNotOpen,  // the connection line's state says why (Session::line())
    NoFox,        // "Kein Fuchs angeschlossen": nothing answers
    Fox,          // "Fuchs 3 angeschlossen": `identifier` from the configuration it holds
    Unknown,      // a fox answers but its identifier is not known yet
    Unreadable,   // a fox answers, but not with a configuration that can be read
  };
  Kind kind = Kind::Unknown;
  int identifier = 0;  // Fox only; may lie outside 1..N (a fox of another hunt)

  bool operator==(const ConnectedFox&) const = default;
};

}  // namespace tamrelo::hunt

Q_DECLARE_METATYPE(tamrelo::hunt::HuntRecord)
Q_DECLARE_METATYPE(tamrelo::hunt::FoxRow)
Q_DECLARE_METATYPE(tamrelo::hunt::ConnectedFox)
