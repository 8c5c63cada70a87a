// Which fox is on the cable decides: the rules fed made-up records and foxes. A fox of
// this hunt is known by what it holds, not by the row that happens to be selected.
#include "hunt/fox_on_cable.h"

#include "tests/hunt/made_up_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tamrelo::hunt {
namespace {

using State = FoxRow::State;
using Values = std::array<int, kConfigurationFields>;
constexpr State O = State::Open, P = State::Prepared, C = State::Checked, F = State::Failed;

HuntPlan plan() { return HuntPlan{18, 9, 30, 0, 5, 90, 40}; }

// A record of five foxes in these states. Each row's last read-back found the fox
// holding the hunt's values for it, except where `heldBy` says otherwise.
HuntRecord recordOf(const std::vector<State>& states, int row = 0, std::optional<Values> heldBy = {}) {
  HuntRecord record;
  record.plan = plan();
  for (std::size_t i = 0; i < states.size(); ++i) {
    FoxRow r;
    r.fox = static_cast<int>(i) + 1;
    r.state = states[i];
    if (states[i] != O) {
      ConfigurationCheck check;
      check.outcome = ConfigurationCheck::Outcome::Compared;
      check.sent = record.plan.configurationFor(r.fox);
      const Values held = (r.fox == row && heldBy) ? *heldBy : check.sent;
      for (std::size_t k = 0; k < held.size(); ++k) check.held.at(k) = QString::number(held.at(k));
      r.configuration = check;
    }
    record.rows.push_back(r);
  }
  return record;
}

CableFox holding(const Values& values) {
  return {{ConnectedFox::Kind::Fox, values.at(4)}, values};
}
CableFox foxOfThisHunt(int fox) { return holding(plan().configurationFor(fox)); }
// A fox straight from the box, or from another hunt: identifier 1, other values.
const CableFox kFresh = holding({1, 15, 0, 0, 1, 5, 60, 100});
const CableFox kOtherHunt = holding({18, 9, 30, 0, 7, 9, 90, 40});
const CableFox kSilent{{ConnectedFox::Kind::NoFox, 0}, {}};
const CableFox kUnreadable{{ConnectedFox::Kind::Unreadable, 0}, {}};

// Fox 4 stored its transmit time as 60: it holds what its row's read-back found.
Values fox4StoringWrong() {
  Values values = plan().configurationFor(4);
  values.at(6) = 60;
  return values;
}

// Fox 2's reply with noise ahead of it: no configuration can be read.
ConfigurationReading noisyReading() {
  ConfigurationReading noisy = test::readingOf(plan().configurationFor(2));
  noisy.outcome = ConfigurationReading::Outcome::Unreadable;
  noisy.values = {};
  return noisy;
}

TEST(FoxOnCable, AFoxOfThisHuntIsKnownByWhatItHolds) {
  const struct {
    const char* name;
    HuntRecord record;
    CableFox cable;
    std::optional<int> fox;
  } cases[] = {
      {"the hunt's values for fox 3", recordOf({O, O, O, O, O}), foxOfThisHunt(3), 3},
      {"a fresh fox holding identifier 1", recordOf({P, O, O, O, O}), kFresh, std::nullopt},
      {"another hunt's fox 7", recordOf({P, O, O, O, O}), kOtherHunt, std::nullopt},
      {"what fox 4's read-back found", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
       holding(fox4StoringWrong()), 4},
      {"a wrong value no row of it found", recordOf({P, P, P, O, O}), holding(fox4StoringWrong()),
       std::nullopt},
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

TEST(FoxOnCable, ACheckGoesToTheRowOfTheIdentifierTheFoxHoldsOrToNoRow) {
  using Found = CheckPlace::Found;
  const auto read = [](const Values& values) { return test::readingOf(values); };
  const ConfigurationReading noisy = noisyReading();
  const struct {
    const char* name;
    ConfigurationReading reading;
    CheckPlace place;
  } cases[] = {
      {"fox 2 of this hunt", read(plan().configurationFor(2)), {Found::Fox, 2, 0}},
      {"identifier 3 with last week's start", read({1, 15, 0, 0, 3, 5, 60, 100}), {Found::Fox, 3, 0}},
      {"the last identifier", read(plan().configurationFor(5)), {Found::Fox, 5, 0}},
      {"identifier 7 of another hunt", read({18, 9, 30, 0, 7, 9, 90, 40}), {Found::OtherHunt, 0, 7}},
      {"identifier 0", read({18, 9, 30, 0, 0, 5, 90, 40}), {Found::OtherHunt, 0, 0}},
      {"an unreadable reply", noisy, {Found::Unreadable, 0, 0}},
      {"no reply", ConfigurationReading{}, {Found::NoReply, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkPlaceFor(plan(), c.reading), c.place);
  }
}

// A clock set changes the fox: it takes the stricter rule of which of the hunt's foxes is
// on the cable, so that another hunt's fox 3 sets no clock and changes no row 3.
TEST(FoxOnCable, AClockSetGoesToTheHuntsFoxOnTheCableOrToNoRow) {
  using Found = CheckPlace::Found;
  const auto read = [](const Values& values) { return test::readingOf(values); };
  const ConfigurationReading noisy = noisyReading();
  const struct {
    const char* name;
    HuntRecord record;
    ConfigurationReading reading;
    CheckPlace place;
  } cases[] = {
      {"fox 2 prepared", recordOf({P, P, O, O, O}), read(plan().configurationFor(2)),
       {Found::Fox, 2, 0}},
      {"fox 3 never prepared but holding its values", recordOf({P, O, O, O, O}),
       read(plan().configurationFor(3)), {Found::Fox, 3, 0}},
      {"fox 4 holding what its read-back found", recordOf({P, P, P, F, O}, 4, fox4StoringWrong()),
       read(fox4StoringWrong()), {Found::Fox, 4, 0}},
      {"identifier 3 with last week's start", recordOf({P, P, P, O, O}),
       read({1, 15, 0, 0, 3, 5, 60, 100}), {Found::NotThisHunts, 0, 3}},
      {"a wrong value no row of it found", recordOf({P, P, P, O, O}), read(fox4StoringWrong()),
       {Found::NotThisHunts, 0, 4}},
      {"identifier 7 of another hunt", recordOf({P, O, O, O, O}), read({18, 9, 30, 0, 7, 9, 90, 40}),
       {Found::OtherHunt, 0, 7}},
      {"an unreadable reply", recordOf({P, P, O, O, O}), noisy, {Found::Unreadable, 0, 0}},
      {"no reply", recordOf({P, O, O, O, O}), ConfigurationReading{}, {Found::NoReply, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clockSetPlaceFor(c.record, c.reading), c.place);
  }
}

TEST(FoxOnCable, TheBoxNeverPreparesAFoxOfThisHuntWhoseRowIsDone) {
  using What = BoxDecision::What;
  const struct {
    const char* name;
    HuntRecord record;
    std::optional<int> selected;
    CableFox cable;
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

TEST(FoxOnCable, PreparingAnotherFoxOfThisHuntOrARowDoneAsksFirst) {
  using Kind = PrepareQuestion::Kind;
  const struct {
    const char* name;
    HuntRecord record;
    int fox;
    CableFox cable;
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
      {"a fresh fox as fox 2", recordOf({P, O, O, O, O}), 2, kFresh, {Kind::None, 2, std::nullopt}},
      {"another hunt's fox as fox 2", recordOf({P, O, O, O, O}), 2, kOtherHunt,
       {Kind::None, 2, std::nullopt}},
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
  EXPECT_EQ(cableFoxFrom(ConfigurationReading{}), kSilent);
}

}  // namespace
}  // namespace tamrelo::hunt
