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

// The configuration a transmitter comes with from its maker, which the main window's
// fields start with too: day 1, 15:00:00, identifier 1 of 5, 60 s, 100 runs.
inline constexpr std::array<int, kConfigurationFields> kFactoryConfiguration{1, 15, 0, 0,
                                                                             1, 5,  60, 100};

// What this hunt last wrote to fox `fox` (1..N): the values the read-back of its newest
// "Fuchs vorbereiten" that sent the hunt's configuration found the fox holding, also
// where it stored one wrong. None before such a read-back. A check or a clock set
// writes nothing, so what it read never counts here.
std::optional<std::array<int, kConfigurationFields>> lastWritten(const HuntRecord& record, int fox);

// Who the fox on the cable is for this hunt, and so where "Fuchs prüfen" or "Uhr stellen"
// puts what it found or did: the row of the hunt's fox on the cable, or no row at all.
struct CheckPlace {
  enum class Found {
    Fox,          // fox `fox` of this hunt
    NoReply,      // nothing answered
    Unreadable,   // an answer, but no configuration (noise, lines missing)
    OtherHunt,    // identifier `identifier`, outside 1..N
    PortNotOpen,  // nothing could be asked
    Factory,      // the maker's configuration (kFactoryConfiguration), never written here
    // Identifier `identifier` within 1..N, but values (`holds`) that are neither this
    // hunt's for it nor what this hunt last wrote to that fox.
    NotThisHunts,
  };
  Found found = Found::NoReply;
  int fox = 0;         // Fox only
  int identifier = 0;  // OtherHunt, NotThisHunts
  std::array<int, kConfigurationFields> holds{};  // NotThisHunts

  bool placed() const { return found == Found::Fox; }
  bool operator==(const CheckPlace&) const = default;
};

// The one rule for which fox of the hunt the fox on the cable is: fox k when it holds
// identifier k (1..N) and either this hunt's configuration for k or exactly what the hunt
// last wrote to fox k (lastWritten: a fox that stored a value wrong is still that fox).
// A fox holding the maker's configuration is one of the hunt's only once the hunt wrote
// it, even where the hunt's values for fox 1 are the maker's: a fox fresh from the box
// cannot be told from it otherwise. Any other fox is named as what it is.
CheckPlace placeOnCable(const HuntRecord& record, const CableFox& cable);

// The hunt's fox on the cable (placeOnCable); none for any other fox and for silence.
std::optional<int> huntFoxOnCable(const HuntRecord& record, const CableFox& cable);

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
// selected row, unless that row is done (the ticked box is the organiser's yes to making a
// stranger one of ours); a fox that cannot be read is left alone.
BoxDecision boxDecision(const HuntRecord& record, std::optional<int> selected,
                        const CableFox& cable);

// Whether "Fuchs vorbereiten" on row `fox` asks first, and what: another fox of the hunt
// on the cable, a row done, or a stranger are never prepared unasked.
struct PrepareQuestion {
  enum class Kind {
    None,      // prepare at once
    Again,     // the row is done already: "Noch einmal?", naming the fox on the cable
    OtherFox,  // another fox of this hunt is on the cable: "Als Fuchs `fox` vorbereiten?"
    Stranger,  // a fox that is none of the hunt's (placeOnCable): made one of ours only
               // when asked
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
