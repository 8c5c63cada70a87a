#include "hunt_rows.h"

#include <algorithm>

#include "hunt/fox_on_cable.h"
#include "hunt/hunt_schedule.h"

namespace tamrelo::ui {

using hunt::FoxRow;

bool foxDone(const FoxRow& row) { return hunt::rowDone(row); }

int foxesDone(const hunt::HuntRecord& record) {
  return static_cast<int>(std::count_if(record.rows.begin(), record.rows.end(), foxDone));
}

std::optional<int> nextFoxToDo(const hunt::HuntRecord& record, int after) {
  const auto& rows = record.rows;
  const auto count = static_cast<int>(rows.size());
  if (count == 0) return std::nullopt;
  // Rows are foxes 1..N in order: fox k is index k-1.
  const int start = (after >= 1 && after <= count) ? after : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    if (!foxDone(rows.at(static_cast<std::size_t>(index))))
      return rows.at(static_cast<std::size_t>(index)).fox;
  }
  return std::nullopt;
}

bool startIsPast(const hunt::HuntStart& start, const QDateTime& now) {
  // Whole seconds, as the fox counts them: its start second itself is not past yet.
  return start && start.value().secsTo(now) > 0;
}

protocol::Result<hunt::HuntPlan, HuntPlanError> huntPlanFrom(
    const protocol::ConfigFields& fields) {
  using Result = protocol::Result<hunt::HuntPlan, HuntPlanError>;
  const auto frame = protocol::buildConfigFrame(fields);
  if (!frame) return Result::failure({frame.error()});
  // The frame is the letter and the eight values as bytes, in configuration order.
  const auto byte = [&frame](int field) {
    return static_cast<int>(static_cast<unsigned char>(frame.value().at(1 + field)));
  };
  using F = session::ConfigurationField;
  const auto at = [&byte](F field) { return byte(static_cast<int>(field)); };
  hunt::HuntPlan plan;
  plan.startDay = at(F::StartDay);
  plan.startHour = at(F::StartHour);
  plan.startMinute = at(F::StartMinute);
  plan.startSecond = at(F::StartSecond);
  plan.foxCount = at(F::FoxCount);
  plan.transmitTimeSeconds = at(F::TransmitTime);
  plan.runs = at(F::Runs);
  if (plan.foxCount == 0) return Result::failure({std::nullopt});
  return Result::success(plan);
}

}  // namespace tamrelo::ui
