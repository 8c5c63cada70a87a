/*
 * Works out which fox of a hunt is on the cable and what to do about it. A configuration reading
 * becomes a CableFox, placeOnCable matches its values against the hunt's record, and boxDecision
 * and prepareQuestion turn that place into a next step or a question. Nothing is kept between
 * calls: each answer follows from the record and the cable passed in.
 */
#include "fox_on_cable.h"

#include "session/read_back.h"

namespace tamrelo::hunt {
namespace {

using Values = std::array<int, kConfigurationFields>;

constexpr std::size_t kIdentifierField = static_cast<std::size_t>(ConfigurationField::Identifier);

// Foxes count from 1, rows from 0; a number without a row gives null.
const FoxRow* rowOf(const HuntRecord& record, int fox) {
  if (fox < 1 || fox > static_cast<int>(record.rows.size())) return nullptr;
  return &record.rows.at(static_cast<std::size_t>(fox - 1));
}

}  // namespace

CableFox cableFoxFrom(const ConfigurationReading& reading) {
  CableFox cable;
  switch (reading.outcome) {
    case ConfigurationReading::Outcome::NoReply:
      cable.connected = {ConnectedFox::Kind::NoFox, 0};
      return cable;
    case ConfigurationReading::Outcome::Unreadable:
      cable.connected = {ConnectedFox::Kind::Unreadable, 0};
      return cable;
    case ConfigurationReading::Outcome::Read:
      break;
  }
  // A field without a value becomes 0. A missing identifier therefore reads as fox 0, which has no
  // row and is placed as OtherHunt.
  for (std::size_t i = 0; i < cable.holds.size(); ++i) cable.holds.at(i) = reading.values.at(i).value_or(0);
  cable.connected = {ConnectedFox::Kind::Fox, cable.holds.at(kIdentifierField)};
  return cable;
}

bool rowDone(const FoxRow& row) {
  return row.state == FoxRow::State::Prepared || row.state == FoxRow::State::Checked;
}

// Walks the runs from the newest back, so a later readable prepare hides the earlier ones.
std::optional<Values> lastWritten(const HuntRecord& record, int fox) {
  for (auto run = record.runs.rbegin(); run != record.runs.rend(); ++run) {
    if (run->fox != fox || run->kind != FoxRow::Run::Prepare || !run->finished()) continue;
    // A prepare that ended before its frame, or whose read-back got no answer or none
    // that can be read, says nothing of what the fox holds: an earlier one still may.
    if (!run->configuration) continue;
    const CableFox held = cableFoxFrom(session::heldReading(*run->configuration));
    if (held.connected.kind == ConnectedFox::Kind::Fox) return held.holds;
  }
  return std::nullopt;
}

CheckPlace placeOnCable(const HuntRecord& record, const CableFox& cable) {
  using Found = CheckPlace::Found;
  switch (cable.connected.kind) {
    case ConnectedFox::Kind::PortNotOpen:
      return {Found::PortNotOpen, 0, 0, {}};
    case ConnectedFox::Kind::NoFox:
      return {Found::NoReply, 0, 0, {}};
    case ConnectedFox::Kind::Unknown:
    case ConnectedFox::Kind::Unreadable:
      return {Found::Unreadable, 0, 0, {}};
    case ConnectedFox::Kind::Fox:
      break;
  }
  const int identifier = cable.connected.identifier;
  if (rowOf(record, identifier) == nullptr) return {Found::OtherHunt, 0, identifier, {}};
  // The last write is tested first, so a fox stays this hunt's when the plan has changed since, or
  // when what was written equals the factory configuration. With no such write the empty optional
  // equals nothing and the next tests decide.
  if (cable.holds == lastWritten(record, identifier)) return {Found::Fox, identifier, 0, {}};
  if (cable.holds == kFactoryConfiguration) return {Found::Factory, 0, 0, {}};
  if (cable.holds == record.plan.configurationFor(identifier)) {
    return {Found::Fox, identifier, 0, {}};
  }
  return {Found::NotThisHunts, 0, identifier, cable.holds};
}

std::optional<int> huntFoxOnCable(const HuntRecord& record, const CableFox& cable) {
  const CheckPlace place = placeOnCable(record, cable);
  if (!place.placed()) return std::nullopt;
  return place.fox;
}

BoxDecision boxDecision(const HuntRecord& record, std::optional<int> selected,
                        const CableFox& cable) {
  using What = BoxDecision::What;
  if (cable.connected.kind != ConnectedFox::Kind::Fox) return {What::Nothing, 0};
  if (const auto fox = huntFoxOnCable(record, cable)) {
    // The row exists: placeOnCable gives Found::Fox only after rowOf has found one.
    return rowDone(*rowOf(record, *fox)) ? BoxDecision{What::AlreadyDone, *fox}
                                          : BoxDecision{What::Prepare, *fox};
  }
  // The selection counts only for a fox that could not be placed: with 3 selected and fox 5 placed
  // but not done, the answer is Prepare 5.
  const FoxRow* row = selected ? rowOf(record, *selected) : nullptr;
  if (row == nullptr || rowDone(*row)) return {What::Nothing, 0};
  return {What::Prepare, *selected};
}

// The order ranks the questions: another fox of this hunt comes first, then a row already done,
// then a stranger. A stranger on a done row thus asks Again, with no hunt fox named.
PrepareQuestion prepareQuestion(const HuntRecord& record, int fox, const CableFox& cable) {
  using Kind = PrepareQuestion::Kind;
  const CheckPlace onCable = placeOnCable(record, cable);
  const auto huntFox = onCable.placed() ? std::optional<int>(onCable.fox) : std::nullopt;
  if (huntFox && *huntFox != fox) return {Kind::OtherFox, fox, huntFox};
  const FoxRow* row = rowOf(record, fox);
  if (row != nullptr && rowDone(*row)) return {Kind::Again, fox, huntFox};
  if (cable.connected.kind == ConnectedFox::Kind::Fox && !huntFox) {
    return {Kind::Stranger, fox, std::nullopt};
  }
  return {Kind::None, fox, huntFox};
}

}  // namespace tamrelo::hunt
