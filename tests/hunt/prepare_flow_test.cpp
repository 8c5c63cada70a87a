// "Fuchs vorbereiten" and the ticked box together, fed made-up clicks, cable reads and
// answers: what the window is told to do, and whether a step may start afterwards.
#include "hunt/prepare_flow.h"

#include "hunt/run_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamrelo::hunt {
namespace {

using What = PrepareFlow::Action::What;
using Values = std::array<int, kConfigurationFields>;

// One plan for the whole file, so that the record's fox 1 and the foxes on the cable get their
// numbers from the same source and match or differ only by fox.
HuntPlan plan() { return HuntPlan{18, 9, 30, 0, 3, 90, 40}; }

// Fox 1 prepared, 2 and 3 open.
HuntRecord fox1Prepared() {
  // Builds the record by its run, not by its rows: layOutRows derives the rows from the plan and
  // the runs, so it has to come last. A run added after it would leave fox 1's row without its
  // Prepared state.
  HuntRecord record;
  record.plan = plan();
  FoxRunRecord run;
  run.fox = 1;
  run.state = FoxRow::State::Prepared;
  ConfigurationCheck found;
  found.outcome = ConfigurationCheck::Outcome::Compared;
  found.sent = plan().configurationFor(1);
  // The held values are the sent ones written as text, so the comparison finds fox 1 holding just
  // what the plan gives it.
  for (std::size_t i = 0; i < found.sent.size(); ++i) found.held.at(i) = QString::number(found.sent.at(i));
  run.configuration = found;
  record.runs.push_back(run);
  layOutRows(record);
  return record;
}

// The fox's number is taken from index 4 of its own values, so the number it answers with and the
// configuration it holds cannot disagree.
CableFox holding(const Values& values) { return {{ConnectedFox::Kind::Fox, values.at(4)}, values}; }
const CableFox kFox1 = holding(plan().configurationFor(1));
const CableFox kFox2 = holding(plan().configurationFor(2));
// Holds the factory values, not a plan's. A click on row 2 then leads to the Stranger question,
// while the ticked box prepares the same fox without asking.
const CableFox kFresh = holding(kFactoryConfiguration);

// One thing that happens to the flow.
struct Event {
  // Each kind reads only the fields named beside it, and the rest keep fillers. The helpers below
  // fill the struct by position, so a field added or moved here must be followed in each of them.
  enum class Kind { Click, Read, Refused, Answer, NewFox, Hidden } kind;
  int fox = 0;           // Click
  CableFox cable;        // Read, NewFox
  bool yes = false;      // Answer
  bool ticked = true;    // NewFox
  bool running = false;  // a step runs meanwhile
};
Event click(int fox, bool running = false) { return {Event::Kind::Click, fox, {}, false, true, running}; }
Event read(const CableFox& cable, bool running = false) {
  return {Event::Kind::Read, 0, cable, false, true, running};
}
// A refused read has no action to compare: readRefused() adds no line to the course, and neither
// does the cancel() behind Hidden. Such a case therefore lists fewer actions than events.
Event refused() { return {Event::Kind::Refused, 0, {}, false, true, false}; }
Event answer(bool yes) { return {Event::Kind::Answer, 0, {}, yes, true, false}; }
Event plugged(const CableFox& cable, bool ticked = true, bool running = false) {
  return {Event::Kind::NewFox, 0, cable, false, ticked, running};
}
Event hidden() { return {Event::Kind::Hidden, 0, {}, false, true, false}; }

// An action as a line, so that a failure shows the whole course.
std::string said(const PrepareFlow::Action& action) {
  // There is no default branch, so a compiler that warns about unhandled enumerators can point
  // here when a new What is added. The "?" after the switch is reached only by a value outside
  // those listed.
  switch (action.what) {
    case What::None:
      return "None";
    case What::ReadCable:
      return "ReadCable";
    case What::Ask:
      // The question's kind goes in as its number, and the fox after "as" is the row that was
      // clicked, not the fox on the cable.
      return "Ask " + std::to_string(static_cast<int>(action.question.kind)) + " as " +
             std::to_string(action.question.fox);
    case What::Prepare:
      return "Prepare " + std::to_string(action.fox);
    case What::LeftAlone:
      return "LeftAlone " + std::to_string(action.fox);
    case What::ClearFound:
      return "ClearFound";
  }
  return "?";
}

// These two are put together exactly as said() does it, because the courses are compared as text.
// Both end in 2 since the cases that ask have clicked row 2.
const std::string kAskOtherFox =
    "Ask " + std::to_string(static_cast<int>(PrepareQuestion::Kind::OtherFox)) + " as 2";
const std::string kAskStranger =
    "Ask " + std::to_string(static_cast<int>(PrepareQuestion::Kind::Stranger)) + " as 2";

// A Ja never leads straight to the prepare: it asks for another read, and only a fox that matches
// the one asked about goes through. With fox 1 read, Ja, then a fresh fox read, the second answer
// is a new question, and it takes another Ja and another read to reach "Prepare 2".
TEST(PrepareFlow, AsksBeforeItPreparesAndStartsNothingWhileAQuestionIsOpen) {
  const struct {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> actions;
    bool stepMayStart;
  } cases[] = {
      {"the row's own fox: one read, then the prepare", {click(2), read(kFox2)},
       {"ReadCable", "Prepare 2"}, true},
      {"while the cable is read no step starts", {click(2)}, {"ReadCable"}, false},
      {"fox 1 as fox 2: asked; Ja reads again and prepares",
       {click(2), read(kFox1), answer(true), read(kFox1)},
       {"ReadCable", kAskOtherFox, "ReadCable", "Prepare 2"}, true},
      {"while the question is open no step starts", {click(2), read(kFox1)},
       {"ReadCable", kAskOtherFox}, false},
      {"Nein prepares nothing", {click(2), read(kFox1), answer(false)},
       {"ReadCable", kAskOtherFox, "None"}, true},
      {"a stranger is made one of ours only when asked",
       {click(2), read(kFresh), answer(true), read(kFresh)},
       {"ReadCable", kAskStranger, "ReadCable", "Prepare 2"}, true},
      {"a fox swapped while asked is asked about anew",
       {click(2), read(kFox1), answer(true), read(kFresh), answer(true), read(kFresh)},
       {"ReadCable", kAskOtherFox, "ReadCable", kAskStranger, "ReadCable", "Prepare 2"}, true},
      // The box once prepared the fox plugged in while the question was read, and "Ja"
      // then waited for a read that never came: every button stayed disabled.
      {"the box waits while the question is open",
       {click(2), read(kFox1), plugged(kFresh), answer(true), read(kFresh), answer(true), read(kFresh)},
       {"ReadCable", kAskOtherFox, "None", "ReadCable", kAskStranger, "ReadCable", "Prepare 2"},
       true},
      {"the box waits while the cable is read", {click(2), plugged(kFresh), read(kFox2)},
       {"ReadCable", "None", "Prepare 2"}, true},
      {"a read refused ends the click", {click(2), refused()}, {"ReadCable"}, true},
      {"a step that began meanwhile ends the click", {click(2), read(kFox2, true)},
       {"ReadCable", "None"}, true},
      {"hidden while asked: a late answer does nothing", {click(2), read(kFox1), hidden(), answer(true)},
       {"ReadCable", kAskOtherFox, "None"}, true},
      {"a click while a step runs does nothing", {click(2, true)}, {"None"}, true},
      {"a second click while asked does nothing", {click(2), read(kFox1), click(3)},
       {"ReadCable", kAskOtherFox, "None"}, false},
      {"the box prepares a stranger as the selected row", {plugged(kFresh)}, {"Prepare 2"}, true},
      {"the box leaves a done fox alone", {plugged(kFox1)}, {"LeftAlone 1"}, true},
      {"unticked, a fox plugged in only clears the line", {plugged(kFresh, false)}, {"ClearFound"}, true},
      {"the box while a step runs", {plugged(kFresh, true, true)}, {"None"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HuntRecord record = fox1Prepared();
    // Every case gets a new flow, since the flow remembers an open click or question from one
    // event to the next.
    PrepareFlow flow;
    std::vector<std::string> actions;
    for (const Event& e : c.events) {
      switch (e.kind) {
        case Event::Kind::Click:
          actions.push_back(said(flow.prepareClicked(e.fox, e.running)));
          break;
        case Event::Kind::Read:
          actions.push_back(said(flow.cableRead(record, e.cable, e.running)));
          break;
        case Event::Kind::Refused:
          flow.readRefused();
          break;
        case Event::Kind::Answer:
          actions.push_back(said(flow.answered(e.yes)));
          break;
        case Event::Kind::NewFox:
          // The 2 is the row selected in the window. A fresh fox is prepared as that row, but fox
          // 1, already done in the record, gives "LeftAlone 1" whatever the selection.
          actions.push_back(said(flow.newFox(record, 2, e.cable, e.ticked, e.running)));
          break;
        case Event::Kind::Hidden:
          flow.cancel();
          break;
      }
    }
    EXPECT_EQ(actions, c.actions);
    // The argument is the same false in every case, so a different result comes from the flow's
    // own state: a click still waiting for its read gives false, a click ended by Nein gives true.
    EXPECT_EQ(flow.stepMayStart(false), c.stepMayStart);
  }
}

// The question carries the fox it is about, for its words.
TEST(PrepareFlow, TheQuestionNamesTheFoxOnTheCable) {
  PrepareFlow flow;
  (void)flow.prepareClicked(2, false);
  const PrepareFlow::Action asked = flow.cableRead(fox1Prepared(), kFox1, false);
  EXPECT_EQ(asked.what, What::Ask);
  // The 2 is the row clicked and the 1 is the fox that answered on the cable. Swapped, the window
  // would name the wrong fox as the one to be overwritten.
  EXPECT_EQ(asked.question, (PrepareQuestion{PrepareQuestion::Kind::OtherFox, 2, 1}));
  EXPECT_EQ(asked.cable, kFox1);
}

}  // namespace
}  // namespace tamrelo::hunt
