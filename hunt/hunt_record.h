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

// A hunt being prepared, as values: what every fox of it shares, and one row for each
// fox 1..N with what was found and done. The hunt's driver (hunt.h) keeps it
// and writes it to its record file after every change; windows show it, and the words
// of each cell are written where they are shown (ui/texts). Plain data: no Qt object,
// no clock, no file.

// What every fox of a hunt shares, taken from the main window's fields when the hunt
// begins, fixed for the hunt.
struct HuntPlan {
  int startDay = 1;  // of the month
  int startHour = 15;
  int startMinute = 0;
  int startSecond = 0;
  int foxCount = 5;  // N: the hunt's foxes are 1..N
  int transmitTimeSeconds = 60;
  int runs = 100;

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
  // What the row's last run was.
  enum class Run { None, Prepare, Check };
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
  // "Uhr vorher": the offset found before the clock was set (Prepare).
  std::optional<ClockOffset> clockBefore;
  // "Uhr danach" after Prepare: the clock set's check, in whole seconds.
  std::optional<ClockCheck> clockSetCheck;
  // "Uhr danach" after Check: the offset found by "Fuchs prüfen"; within ±1 s is
  // "geprüft", else the difference.
  std::optional<ClockOffset> clockNow;
  // "Konfiguration": what the fox holds against the hunt's values for this fox (`sent`
  // holds the hunt's values also after a Check, which sends nothing).
  std::optional<ConfigurationCheck> configuration;
  // "Zeit": when the last run ended (local time); none while it runs or before.
  std::optional<QDateTime> doneAt;

  bool operator==(const FoxRow&) const = default;
};

// The whole hunt: its plan, when it began and one row per fox 1..N in order.
struct HuntRecord {
  HuntPlan plan;
  QDateTime begunAt;
  std::vector<FoxRow> rows;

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
