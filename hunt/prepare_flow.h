#pragma once

#include "fox_on_cable.h"
#include "hunt_record.h"

#include <optional>
#include <utility>

namespace tamrelo::hunt {

// "Fuchs vorbereiten" and the ticked box "Angeschlossenen Fuchs gleich vorbereiten"
// together: when the cable is read, when a question about it is asked, and when a
// prepare starts. Pure: fed the clicks, what reading the cable found, the answers and
// the foxes newly plugged in, it says what to do next; the hunt window carries that out
// (reads the cable through the hunt, shows the question, starts the prepare) and starts
// no step while one may not (stepMayStart).
//
// A click reads the cable first, so that the question names the fox on it now; a
// question answered "Ja" reads it once more, and prepares only when the same question
// holds for the same fox, else asks anew. While the cable is read or a question is open
// no step starts, the box's fox newly plugged in among them: the question is about the
// cable, and nothing may change it meanwhile.
class PrepareFlow {
 public:
  struct Action {
    enum class What {
      None,        // nothing to do
      ReadCable,   // Hunt::readCable, its answer to cableRead (false from it: readRefused)
      Ask,         // ask `question` about `cable`, the answer to answered
      Prepare,     // Hunt::prepare(fox), its row selected
      LeftAlone,   // the box left fox `fox` of this hunt alone: its row is done
      ClearFound,  // a fox newly plugged in: what was found on the one before is no news
    };
    What what = What::None;
    int fox = 0;  // Prepare, LeftAlone
    PrepareQuestion question;  // Ask
    CableFox cable;            // Ask: the fox the question is about

    bool operator==(const Action&) const = default;
  };

  // "Fuchs vorbereiten" on row `fox`: nothing while the flow is under way or a step runs.
  Action prepareClicked(int fox, bool stepRunning);
  // What Hunt::readCable found on the cable.
  Action cableRead(const HuntRecord& record, const CableFox& cable, bool stepRunning);
  // Hunt::readCable read nothing (a step runs): the click comes to nothing.
  void readRefused();
  // The answer to the question of the last Ask.
  Action answered(bool yes);
  // A fox newly connected (Hunt::newFoxConnected); `boxTicked`: the box is ticked.
  Action newFox(const HuntRecord& record, std::optional<int> selected, const CableFox& cable,
                bool boxTicked, bool stepRunning);
  // The window is hidden: a question is asked only in front of it, and its answer, if
  // one still comes, does nothing.
  void cancel();

  // A cable read or a question is under way.
  bool busy() const { return stage_ != Stage::Idle; }
  // Whether a step ("Fuchs vorbereiten", "Fuchs prüfen", "Uhr stellen", "Neue Jagd",
  // "Jagd öffnen …") may start: none while the flow is under way or a step runs.
  bool stepMayStart(bool stepRunning) const { return !busy() && !stepRunning; }

 private:
  enum class Stage { Idle, Reading, Asking };
  using Asked = std::pair<PrepareQuestion, CableFox>;

  Action idle(Action action);

  Stage stage_ = Stage::Idle;
  int fox_ = 0;  // the row clicked
  std::optional<Asked> asking_;
  // The question answered "Ja", with the fox it was about.
  std::optional<Asked> confirmed_;
};

}  // namespace tamrelo::hunt
