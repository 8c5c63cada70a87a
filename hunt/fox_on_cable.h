#pragma once

#include "hunt_record.h"
#include "session/results.h"

#include <QMetaType>

#include <array>
#include <optional>

namespace tamrelo::hunt {

using session::ConfigurationReading;

// Which fox is on the cable decides, not which row is selected: the rules that say
// which fox of the hunt the connected one is, where a check's result goes, whether the
// ticked box prepares a fox newly plugged in and whether "Fuchs vorbereiten" asks
// first. Pure functions of the record and what the fox on the cable holds, fed made-up
// values in their tests.

// The fox on the cable as last read: what the window's line says, and for a fox that
// answered with its configuration the eight values it holds.
struct CableFox {
  ConnectedFox connected;
  std::array<int, kConfigurationFields> holds{};  // Fox only

  bool operator==(const CableFox&) const = default;
};

// What a configuration read of the cable found: a fox with its identifier and values,
// an answer that is no configuration, or silence.
CableFox cableFoxFrom(const ConfigurationReading& reading);

// A row that needs no more work: "vorbereitet" or "geprüft".
bool rowDone(const FoxRow& row);

// The hunt's fox k that is on the cable: it holds identifier k (1..N) and either this
// hunt's configuration for k or exactly what the hunt last found fox k holding (a fox
// that stored a value wrong is still that fox). None for a fox whose values are another
// hunt's, or a fresh one's, whatever identifier it holds, and when no fox answers.
std::optional<int> huntFoxOnCable(const HuntRecord& record, const CableFox& cable);

// Where "Fuchs prüfen" or "Uhr stellen" puts what it found or did: the row of the
// identifier the fox holds, or no row at all when the fox cannot be named.
struct CheckPlace {
  enum class Found {
    Fox,          // row `fox`, the identifier the fox holds
    NoReply,      // nothing answered
    Unreadable,   // an answer, but no configuration (noise, lines missing)
    OtherHunt,    // identifier `identifier`, outside 1..N
    PortNotOpen,  // nothing could be asked
    // "Uhr stellen" only: identifier `identifier` within 1..N, but values that are
    // neither this hunt's nor what the hunt last found that fox holding.
    NotThisHunts,
  };
  Found found = Found::NoReply;
  int fox = 0;         // Fox only
  int identifier = 0;  // OtherHunt only

  bool placed() const { return found == Found::Fox; }
  bool operator==(const CheckPlace&) const = default;
};
CheckPlace checkPlaceFor(const HuntPlan& plan, const ConfigurationReading& reading);
// Where "Uhr stellen" puts its clock set: the row of the hunt's fox on the cable
// (huntFoxOnCable). A check only reads, so it names a fox by its identifier alone and
// says what differs; a set changes the fox, so a fox of another hunt that happens to
// hold an identifier 1..N gets no clock set and changes no row (NotThisHunts).
CheckPlace clockSetPlaceFor(const HuntRecord& record, const ConfigurationReading& reading);

// What the ticked box "Angeschlossenen Fuchs gleich vorbereiten" does with a fox newly
// plugged in.
struct BoxDecision {
  enum class What {
    Prepare,      // prepare it as fox `fox`
    AlreadyDone,  // it is fox `fox` of this hunt, whose row is done: nothing is sent
    Nothing,      // no fox it can name, or no row left to prepare
  };
  What what = What::Nothing;
  int fox = 0;

  bool operator==(const BoxDecision&) const = default;
};
// A fox of this hunt is prepared as itself unless its row is done; any other fox as the
// selected row, unless that row is done; a fox that cannot be read is left alone.
BoxDecision boxDecision(const HuntRecord& record, std::optional<int> selected,
                        const CableFox& cable);

// Whether "Fuchs vorbereiten" on row `fox` asks first, and what.
struct PrepareQuestion {
  enum class Kind {
    None,      // prepare at once
    Again,     // the row is done already: "Noch einmal?", naming the fox on the cable
    OtherFox,  // another fox of this hunt is on the cable: "Als Fuchs `fox` vorbereiten?"
  };
  Kind kind = Kind::None;
  int fox = 0;                   // the row to be prepared
  std::optional<int> cableFox;   // the hunt's fox on the cable, when it is one

  bool operator==(const PrepareQuestion&) const = default;
};
PrepareQuestion prepareQuestion(const HuntRecord& record, int fox, const CableFox& cable);

}  // namespace tamrelo::hunt

Q_DECLARE_METATYPE(tamrelo::hunt::CableFox)
Q_DECLARE_METATYPE(tamrelo::hunt::CheckPlace)
