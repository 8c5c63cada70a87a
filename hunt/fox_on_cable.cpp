#include "fox_on_cable.h"

#include "session/read_back.h"

namespace tamrelo::hunt {
namespace {

constexpr std::size_t kIdentifierField = static_cast<std::size_t>(ConfigurationField::Identifier);

const FoxRow* rowOf(const HuntRecord& record, int fox) {
  if (fox < 1 || fox > static_cast<int>(record.rows.size())) return nullptr;
  return &record.rows.at(static_cast<std::size_t>(fox - 1));
}

// What the hunt last found fox `row` holding, when that was a whole configuration.
std::optional<std::array<int, kConfigurationFields>> lastHeld(const FoxRow& row) {
  if (!row.configuration) return std::nullopt;
  const CableFox held = cableFoxFrom(session::heldReading(*row.configuration));
  if (held.connected.kind != ConnectedFox::Kind::Fox) return std::nullopt;
  return held.holds;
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
  for (std::size_t i = 0; i < cable.holds.size(); ++i) cable.holds.at(i) = reading.values.at(i).value_or(0);
  cable.connected = {ConnectedFox::Kind::Fox, cable.holds.at(kIdentifierField)};
  return cable;
}

bool rowDone(const FoxRow& row) {
  return row.state == FoxRow::State::Prepared || row.state == FoxRow::State::Checked;
}

std::optional<int> huntFoxOnCable(const HuntRecord& record, const CableFox& cable) {
  if (cable.connected.kind != ConnectedFox::Kind::Fox) return std::nullopt;
  const int fox = cable.connected.identifier;
  const FoxRow* row = rowOf(record, fox);
  if (row == nullptr) return std::nullopt;
  if (cable.holds == record.plan.configurationFor(fox) || cable.holds == lastHeld(*row)) return fox;
  return std::nullopt;
}

CheckPlace checkPlaceFor(const HuntPlan& plan, const ConfigurationReading& reading) {
  using Found = CheckPlace::Found;
  switch (reading.outcome) {
    case ConfigurationReading::Outcome::NoReply:
      return {Found::NoReply, 0, 0};
    case ConfigurationReading::Outcome::Unreadable:
      return {Found::Unreadable, 0, 0};
    case ConfigurationReading::Outcome::Read:
      break;
  }
  const auto identifier = reading.values.at(kIdentifierField);
  if (!identifier) return {Found::Unreadable, 0, 0};
  if (*identifier < 1 || *identifier > plan.foxCount) return {Found::OtherHunt, 0, *identifier};
  return {Found::Fox, *identifier, 0};
}

CheckPlace clockSetPlaceFor(const HuntRecord& record, const ConfigurationReading& reading) {
  const CheckPlace byIdentifier = checkPlaceFor(record.plan, reading);
  if (!byIdentifier.placed()) return byIdentifier;
  if (const auto fox = huntFoxOnCable(record, cableFoxFrom(reading))) {
    return {CheckPlace::Found::Fox, *fox, 0};
  }
  return {CheckPlace::Found::NotThisHunts, 0, byIdentifier.fox};
}

BoxDecision boxDecision(const HuntRecord& record, std::optional<int> selected,
                        const CableFox& cable) {
  using What = BoxDecision::What;
  if (cable.connected.kind != ConnectedFox::Kind::Fox) return {What::Nothing, 0};
  if (const auto fox = huntFoxOnCable(record, cable)) {
    return rowDone(*rowOf(record, *fox)) ? BoxDecision{What::AlreadyDone, *fox}
                                          : BoxDecision{What::Prepare, *fox};
  }
  const FoxRow* row = selected ? rowOf(record, *selected) : nullptr;
  if (row == nullptr || rowDone(*row)) return {What::Nothing, 0};
  return {What::Prepare, *selected};
}

PrepareQuestion prepareQuestion(const HuntRecord& record, int fox, const CableFox& cable) {
  using Kind = PrepareQuestion::Kind;
  const auto onCable = huntFoxOnCable(record, cable);
  if (onCable && *onCable != fox) return {Kind::OtherFox, fox, onCable};
  const FoxRow* row = rowOf(record, fox);
  if (row != nullptr && rowDone(*row)) return {Kind::Again, fox, onCable};
  return {Kind::None, fox, onCable};
}

}  // namespace tamrelo::hunt
