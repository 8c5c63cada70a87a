// Which fox is on the cable decides: the rules fed made-up records and foxes. A fox of
// this hunt is known by what it holds, not by the row that happens to be selected.
#include "hunt/fox_on_cable.h"

#include "hunt/run_history.h"
#include "tests/hunt/made_up_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace tamrelo::hunt {
namespace {

using State = FoxRow::State;
using Values = std::array<int, kConfigurationFields>;
// One letter per fox keeps a table row readable as the hunt's list: {P, P, P, F, O} is foxes 1 to
// 3 prepared, fox 4 failed and fox 5 open.
constexpr State O = State::Open, P = State::Prepared, C = State::Checked, F = State::Failed;

// In order: day 18, 09:30:00, 5 foxes, 90 s, 40 runs. The expectations below lean on the count of
// five: identifier 7 is a stranger's because it lies beyond it.
HuntPlan plan() { return HuntPlan{18, 9, 30, 0, 5, 90, 40}; }

// What a prepare's read-back found the fox holding.
ConfigurationCheck readBackOf(const Values& sent, const Values& held) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.sent = sent;
  // The outcome stays Compared when values differ; the differences show in `differing`, in field
  // order. Fox 4 sent 90 and holding 60 at index 6 gives one entry, field 6. `held` takes text
  // while `sent` keeps numbers.
  for (std::size_t k = 0; k < held.size(); ++k) {
    check.held.at(k) = QString::number(held.at(k));
    if (held.at(k) != sent.at(k)) check.differing.push_back(static_cast<ConfigurationField>(k));
  }
  return check;
}

// Callers append the result to record.runs, where the order is the order in time, and must lay the
// rows out afterwards, as recordOf() and with() do.
FoxRunRecord runOf(int fox, FoxRow::Run kind, State state, std::optional<ConfigurationCheck> found) {
  FoxRunRecord run;
  run.fox = fox;
  run.kind = kind;
  run.state = state;
  run.configuration = std::move(found);
  return run;
}

// A record of foxes in these states, as their runs leave them: each fox not open was
// prepared (a checked one checked after), and its prepare's read-back found it holding
// the hunt's values for it, except fox `row`, which held `heldBy`.
HuntRecord recordOf(const std::vector<State>& states, int row = 0, std::optional<Values> heldBy = {},
                    const HuntPlan& p = plan()) {
  HuntRecord record;
  record.plan = p;
  // The list of states sets the fox count, whatever `p` says, so a record agrees with plan() only
  // when five states are given.
  record.plan.foxCount = static_cast<int>(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    const int fox = static_cast<int>(i) + 1;
    if (states[i] == O) continue;
    const Values sent = record.plan.configurationFor(fox);
    // Foxes count from 1, so the default row 0 matches none of them and every fox holds what was
    // sent. A row given without `heldBy` changes nothing either.
    const Values held = (fox == row && heldBy) ? *heldBy : sent;
    const auto found = readBackOf(sent, held);
    // A checked fox needs its prepare first, in state Prepared, because the check alone would not
    // show that the hunt wrote its values. {P, C, O, O, O} thus gives three runs: prepare 1,
    // prepare 2, check 2. A failed fox gets a single prepare that ends Failed.
    record.runs.push_back(runOf(fox, FoxRow::Run::Prepare, states[i] == C ? P : states[i], found));
    if (states[i] == C) record.runs.push_back(runOf(fox, FoxRow::Run::Check, C, found));
  }
  layOutRows(record);
  return record;
}

// Takes the record by value, so each table case alters a copy of its own. The rows are laid out
// again after the change, so a lambda that appends a run need not do it.
template <typename Change>
HuntRecord with(HuntRecord record, Change change) {
  change(record);
  layOutRows(record);
  return record;
}

// Index 4 is the identifier. Taking it from the values keeps the two parts of the CableFox in
// agreement.
CableFox holding(const Values& values) {
  return {{ConnectedFox::Kind::Fox, values.at(4)}, values};
}
// Uses plan() and not the plan of a record, so it does not fit a record built on factoryPlan().
CableFox foxOfThisHunt(int fox) { return holding(plan().configurationFor(fox)); }
// A fox straight from the box, or from another hunt.
const CableFox kFresh = holding(kFactoryConfiguration);
// Differs from this hunt's values in the identifier, 7, and in the next value, 9 where plan() has
// 5 foxes; the rest is the same as here.
const CableFox kOtherHunt = holding({18, 9, 30, 0, 7, 9, 90, 40});
// Identifier 2 exists in this hunt too, so the number alone cannot tell this fox from the hunt's
// own fox 2; the other values must.
const Values kOtherHuntsFox2 = {5, 10, 0, 0, 2, 5, 60, 100};
// This fox and the next two carry no values, so the rules have to decide by the kind alone.
const CableFox kSilent{{ConnectedFox::Kind::NoFox, 0}, {}};
const CableFox kUnreadable{{ConnectedFox::Kind::Unreadable, 0}, {}};
const CableFox kPortClosed{{ConnectedFox::Kind::PortNotOpen, 0}, {}};

// Fox 4 stored its transmit time as 60: it holds what its row's read-back found.
Values fox4StoringWrong() {
  Values values = plan().configurationFor(4);
  // The identifier stays 4 and one value moves, from the plan's 90 to 60, so comparing with the
  // plan alone would reject this fox. It is known as fox 4 only through a read-back that found the
  // same 60.
  values.at(6) = 60;
  return values;
}

// A hunt whose values for fox 1 are the maker's: day 1, 15:00:00, 5 foxes, 60 s, 100 runs.
HuntPlan factoryPlan() { return HuntPlan{1, 15, 0, 0, 5, 60, 100}; }

TEST(FoxOnCable, AFoxOfThisHuntIsKnownByWhatItHoldsOrWhatTheHuntLastWroteToIt) {
  const struct {
    const char* name;
    HuntRecord record;
    CableFox cable;
    // The number of the hunt's fox, or nullopt for a stranger and for a cable without a readable
    // fox. The first case expects 3 with every row open: matching the hunt's values is enough
    // there, without any run.
    std::optional<int> fox;
  } cases[] = {
      {"the hunt's values for fox 3", recordOf({O, O, O, O, O}), foxOfThisHunt(3), 3},
      {"a fresh fox holding identifier 1", recordOf({P, O, O, O, O}), kFresh, std::nullopt},
      {"another hunt's fox 7", recordOf({P, O, O, O, O}), kOtherHunt, std::nullopt},
      {"another hunt's fox 2", recordOf({P, P, O, O, O}), holding(kOtherHuntsFox2), std::nullopt},
      {"what fox 4's read-back found", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
       holding(fox4StoringWrong()), 4},
      {"a wrong value no row of it found", recordOf({P, P, P, O, O}), holding(fox4StoringWrong()),
       std::nullopt},
      // What a check read is no value the hunt wrote: a stranger it once found on fox 1's
      // row stays a stranger.
      {"a stranger a check of fox 1 read",
       with(recordOf({P, O, O, O, O}),
            [](HuntRecord& r) {
              // If this read-back counted, the factory values would pass as fox 1's and kFresh
              // would be taken for it.
              r.runs.push_back(runOf(1, FoxRow::Run::Check, F,
                                     readBackOf(plan().configurationFor(1), kFactoryConfiguration)));
            }),
       kFresh, std::nullopt},
      {"a stranger a clock set of fox 2 read",
       with(recordOf({P, P, O, O, O}),
            [](HuntRecord& r) {
              // This run ends Checked, unlike the failed check above: it is the kind of run that
              // rules its read-back out, not its result.
              r.runs.push_back(runOf(2, FoxRow::Run::SetClock, C,
                                     readBackOf(plan().configurationFor(2), kOtherHuntsFox2)));
            }),
       holding(kOtherHuntsFox2), std::nullopt},
      // Only the newest prepare's read-back counts, and one that got no answer says
      // nothing.
      {"fox 4 prepared again since it stored a value wrong",
       with(recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
            [](HuntRecord& r) {
              // The newer read-back found 90 again, so a fox that still holds 60 no longer matches
              // anything known of fox 4.
              r.runs.push_back(runOf(4, FoxRow::Run::Prepare, P,
                                     readBackOf(plan().configurationFor(4), plan().configurationFor(4))));
            }),
       holding(fox4StoringWrong()), std::nullopt},
      {"fox 4's read-back unanswered since",
       with(recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
            [](HuntRecord& r) {
              // The outcome keeps its default and no held values are filled in. The search must
              // pass over this run to the older prepare, whose read-back found the 60, and so
              // still answer 4.
              ConfigurationCheck unanswered;
              unanswered.sent = plan().configurationFor(4);
              r.runs.push_back(runOf(4, FoxRow::Run::Prepare, F, unanswered));
            }),
       holding(fox4StoringWrong()), 4},
      // A fox from the box holds what this hunt has for fox 1: it is fox 1 only once the
      // hunt wrote it.
      {"the maker's values, the hunt's for fox 1, never written",
       recordOf({O, O, O, O, O}, 0, {}, factoryPlan()), kFresh, std::nullopt},
      {"the maker's values written to fox 1", recordOf({P, O, O, O, O}, 0, {}, factoryPlan()), kFresh,
       1},
      {"identifier 0", recordOf({O, O, O, O, O}), holding({18, 9, 30, 0, 0, 5, 90, 40}),
       std::nullopt},
      {"nothing answers", recordOf({P, O, O, O, O}), kSilent, std::nullopt},
      {"an unreadable answer", recordOf({P, O, O, O, O}), kUnreadable, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntFoxOnCable(c.record, c.cable), c.fox);
  }
}

// A check or a clock set goes to the row of the hunt's fox on the cable; any other fox
// is named as what it is and changes no row.
TEST(FoxOnCable, AnyOtherFoxIsNamedAsWhatItIs) {
  using Found = CheckPlace::Found;
  const struct {
    const char* name;
    HuntRecord record;
    CableFox cable;
    // The parts are what was found, the hunt's fox or 0, the identifier read, and the values held.
    // Identifiers 7 and 0 lie outside foxes 1 to 5 and give OtherHunt; 2 and 4 lie inside but come
    // with other values, so they give NotThisHunts, the one result here that carries the values
    // along.
    CheckPlace place;
  } cases[] = {
      {"fox 2 of this hunt", recordOf({P, P, O, O, O}), foxOfThisHunt(2), {Found::Fox, 2, 0, {}}},
      {"fox 4 holding what its read-back found", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
       holding(fox4StoringWrong()), {Found::Fox, 4, 0, {}}},
      {"a fox from the box", recordOf({P, O, O, O, O}), kFresh, {Found::Factory, 0, 0, {}}},
      {"another hunt's fox 2", recordOf({P, P, O, O, O}), holding(kOtherHuntsFox2),
       {Found::NotThisHunts, 0, 2, kOtherHuntsFox2}},
      {"a wrong value no row of it found", recordOf({P, P, P, O, O}), holding(fox4StoringWrong()),
       {Found::NotThisHunts, 0, 4, fox4StoringWrong()}},
      {"identifier 7 of another hunt", recordOf({P, O, O, O, O}), kOtherHunt, {Found::OtherHunt, 0, 7, {}}},
      {"identifier 0", recordOf({O, O, O, O, O}), holding({18, 9, 30, 0, 0, 5, 90, 40}),
       {Found::OtherHunt, 0, 0, {}}},
      {"an unreadable reply", recordOf({P, P, O, O, O}), kUnreadable, {Found::Unreadable, 0, 0, {}}},
      {"no reply", recordOf({P, O, O, O, O}), kSilent, {Found::NoReply, 0, 0, {}}},
      {"the port closed", recordOf({P, O, O, O, O}), kPortClosed, {Found::PortNotOpen, 0, 0, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(placeOnCable(c.record, c.cable), c.place);
  }
}

// A recognised fox goes to its own row whatever is selected: with row 2 selected, fox 3 is
// prepared as 3. A stranger takes the selected row, provided that row is not done. A failed row
// does not count as done, so fox 4 is prepared again.
TEST(FoxOnCable, TheBoxNeverPreparesAFoxOfThisHuntWhoseRowIsDone) {
  using What = BoxDecision::What;
  const struct {
    const char* name;
    HuntRecord record;
    std::optional<int> selected;
    CableFox cable;
    // The number is the fox to prepare or the one already done; it is 0 when there is nothing to
    // do.
    BoxDecision decision;
  } cases[] = {
      {"fox 1 plugged in again", recordOf({P, P, O, O, O}), 3, foxOfThisHunt(1), {What::AlreadyDone, 1}},
      {"fox 2 checked plugged in again", recordOf({P, C, O, O, O}), 3, foxOfThisHunt(2),
       {What::AlreadyDone, 2}},
      {"a fresh fox as the selected row", recordOf({P, O, O, O, O}), 2, kFresh, {What::Prepare, 2}},
      {"another hunt's fox as the selected row", recordOf({P, O, O, O, O}), 2, kOtherHunt,
       {What::Prepare, 2}},
      {"failed fox 4 as itself", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()), 5,
       holding(fox4StoringWrong()), {What::Prepare, 4}},
      {"an open fox of this hunt as itself", recordOf({P, O, O, O, O}), 2, foxOfThisHunt(3),
       {What::Prepare, 3}},
      {"a fresh fox when every row is done", recordOf({P, P, P, P, P}), 5, kFresh, {What::Nothing, 0}},
      {"no row selected", recordOf({O, O, O, O, O}), std::nullopt, kFresh, {What::Nothing, 0}},
      {"an unreadable fox", recordOf({P, O, O, O, O}), 2, kUnreadable, {What::Nothing, 0}},
      {"silence", recordOf({P, O, O, O, O}), 2, kSilent, {What::Nothing, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(boxDecision(c.record, c.selected, c.cable), c.decision);
  }
}

// Several reasons to ask can hold at once, and the cases fix which one wins. Fox 1 on the done row
// 3 asks OtherFox, not Again; a fresh fox on the done row 2 asks Again, not Stranger.
TEST(FoxOnCable, PreparingAnotherFoxOfThisHuntOrARowDoneAsksFirst) {
  using Kind = PrepareQuestion::Kind;
  const struct {
    const char* name;
    HuntRecord record;
    int fox;
    CableFox cable;
    // After the kind come the fox asked for and the hunt's fox recognised on the cable. The latter
    // is filled in even when no question is needed, as for failed fox 4 prepared as itself.
    PrepareQuestion question;
  } cases[] = {
      {"failed fox 4 as fox 5", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()), 5,
       holding(fox4StoringWrong()), {Kind::OtherFox, 5, 4}},
      {"prepared fox 1 as fox 2", recordOf({P, O, O, O, O}), 2, foxOfThisHunt(1), {Kind::OtherFox, 2, 1}},
      {"fox 1 as fox 3, which is done", recordOf({P, P, P, O, O}), 3, foxOfThisHunt(1),
       {Kind::OtherFox, 3, 1}},
      {"fox 2 again", recordOf({P, C, O, O, O}), 2, foxOfThisHunt(2), {Kind::Again, 2, 2}},
      {"row 2 again with no fox", recordOf({P, P, O, O, O}), 2, kSilent, {Kind::Again, 2, std::nullopt}},
      {"row 2 again with a fresh fox", recordOf({P, P, O, O, O}), 2, kFresh,
       {Kind::Again, 2, std::nullopt}},
      {"a fresh fox as fox 2", recordOf({P, O, O, O, O}), 2, kFresh, {Kind::Stranger, 2, std::nullopt}},
      {"another hunt's fox 7 as fox 2", recordOf({P, O, O, O, O}), 2, kOtherHunt,
       {Kind::Stranger, 2, std::nullopt}},
      {"another hunt's fox 2 as fox 2", recordOf({P, O, O, O, O}), 2, holding(kOtherHuntsFox2),
       {Kind::Stranger, 2, std::nullopt}},
      {"an unreadable fox on an open row", recordOf({O, O, O, O, O}), 1, kUnreadable,
       {Kind::None, 1, std::nullopt}},
      {"failed fox 4 as itself", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()), 4,
       holding(fox4StoringWrong()), {Kind::None, 4, 4}},
      {"no fox on an open row", recordOf({O, O, O, O, O}), 1, kSilent, {Kind::None, 1, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(prepareQuestion(c.record, c.fox, c.cable), c.question);
  }
}

TEST(FoxOnCable, ACableReadIsAFoxWithItsValuesAnUnreadableAnswerOrSilence) {
  EXPECT_EQ(cableFoxFrom(test::readingOf(plan().configurationFor(3))), foxOfThisHunt(3));
  ConfigurationReading unreadable;
  unreadable.outcome = ConfigurationReading::Outcome::Unreadable;
  EXPECT_EQ(cableFoxFrom(unreadable), kUnreadable);
  // A reading left at its defaults stands for silence, so a read that never got an answer needs no
  // outcome set.
  EXPECT_EQ(cableFoxFrom(ConfigurationReading{}), kSilent);
}

}  // namespace
}  // namespace tamrelo::hunt
