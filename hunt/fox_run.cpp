/*
 * Runs one prepare, check or clock set as a state machine that asks for one thing at a time. Each
 * answer handler first compares `step_` with the step it serves and returns an empty Action when
 * they differ, so a late answer changes nothing. Otherwise it stores the finding in `row_` and
 * moves on: requests leave through wait(), which sets the deadline, and endings through finish(),
 * which clears it. start() comes first, and setFoxUtcOffsets() must come before the offset search,
 * which reads its map.
 */
#include "fox_run.h"

#include "protocol/frames.h"
#include "protocol/integer_text.h"
#include "session/read_back.h"

#include <algorithm>
#include <utility>

namespace tamrelo::hunt {

// The plan's values are split by position: the first fill `fields.start`, each as number and text,
// and the rest follow in `fields.texts`, so the order of configurationFor() must match the order
// of the frame's fields.
std::optional<QByteArray> huntConfigurationFrame(const HuntPlan& plan, int fox) {
  const auto values = plan.configurationFor(fox);
  protocol::ConfigFields fields;
  for (std::size_t i = 0; i < fields.start.size(); ++i) {
    fields.start.at(i) = {values.at(i), QString::number(values.at(i))};
  }
  for (std::size_t i = 0; i < fields.texts.size(); ++i) {
    fields.texts.at(i) = QString::number(values.at(fields.start.size() + i));
  }
  const auto frame = protocol::buildConfigFrame(fields);
  if (!frame) return std::nullopt;
  return frame.value();
}

ConfigurationCheck configurationAgainstPlan(const HuntPlan& plan, int fox,
                                            const ConfigurationReading& reading) {
  ConfigurationCheck check;
  check.sent = plan.configurationFor(fox);
  // Silence returns with only `sent` filled in, so no field is reported as differing when nothing
  // was read.
  if (reading.outcome == ConfigurationReading::Outcome::NoReply) return check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.held = reading.lines;
  // Line by line: in a reply that cannot be read as a whole (noise on its first line)
  // the lines that hold this row's values still say so.
  for (std::size_t i = 0; i < check.sent.size(); ++i) {
    const auto value = protocol::parseIntegerText(check.held.at(i));
    if (!value || value.value() != check.sent.at(i)) {
      // A line that parses to another number and one that does not parse both count as differing.
      // The index is cast straight to the field, so ConfigurationField must keep the order of the
      // configuration's lines.
      check.differing.push_back(static_cast<ConfigurationField>(i));
    }
  }
  return check;
}

FoxRun::FoxRun(FoxRow::Run run, HuntRecord record, int fox,
               std::chrono::milliseconds clockBudget, std::chrono::milliseconds tolerance)
    : run_(run),
      record_(std::move(record)),
      tolerance_(tolerance),
      finder_(clockBudget, kClockWantedMs) {
  // For a check or a clock set this is 0 until configurationRead() names the fox; fox() returns
  // none until then.
  row_.fox = fox;
  row_.lastRun = run;
}

FoxRun FoxRun::prepare(const HuntPlan& plan, int fox, std::chrono::milliseconds clockBudget) {
  // The plan alone is enough here: a prepare is told its fox and never calls placeOnCable(), which
  // needs the runs. The tolerance of 0 is not used either, as only checkDone() reads it.
  return FoxRun(FoxRow::Run::Prepare, HuntRecord{plan, {}, {}, {}}, fox, clockBudget,
                std::chrono::milliseconds{0});
}

FoxRun FoxRun::check(const HuntRecord& record, std::chrono::milliseconds clockBudget,
                     std::chrono::milliseconds tolerance) {
  return FoxRun(FoxRow::Run::Check, record, 0, clockBudget, tolerance);
}

FoxRun FoxRun::setClock(const HuntRecord& record, std::chrono::milliseconds clockBudget) {
  return FoxRun(FoxRow::Run::SetClock, record, 0, clockBudget, std::chrono::milliseconds{0});
}

std::optional<int> FoxRun::fox() const {
  if (run_ == FoxRow::Run::Prepare || identified_) return row_.fox;
  return std::nullopt;
}

FoxRun::Action FoxRun::start(bool portOpen, TimePoint now) {
  row_.state = FoxRow::State::Running;
  if (!portOpen && run_ != FoxRow::Run::Prepare) {
    return leaveUnplaced({CheckPlace::Found::PortNotOpen, 0, 0, {}});
  }
  if (!portOpen) return fail(FoxRow::Step::PortNotOpen);
  if (run_ == FoxRow::Run::Prepare) {
    step_ = Step::ClockBefore;
    return findOffset(now);
  }
  step_ = Step::ReadIdentifier;
  return wait(now, kQueryWaitMs, {Action::What::ReadConfiguration, {}, {}});
}

FoxRun::Action FoxRun::clockRead(const ClockReading& reading, TimePoint now) {
  if (step_ != Step::ClockBefore && step_ != Step::ClockNow) return {};
  // One reading need not settle the offset: the finder is fed and asked again until it has a
  // result, and each new request renews the deadline. That result can also be a failure, which
  // clockFound() sorts out.
  finder_.take(reading, now);
  if (const auto& found = finder_.result()) return clockFound(*found, now);
  return askClock(now);
}

FoxRun::Action FoxRun::clockChecked(const ClockCheck& check, TimePoint now) {
  if (step_ != Step::ClockSet) return {};
  // The row keeps what was found, not which request it answered.
  row_.clockSetCheck = ClockCheck{check.outcome, check.aheadSeconds};
  row_.clockSetCheck->dayOff = check.dayOff;
  if (!check.confirmed()) return fail(FoxRow::Step::ClockSet);
  // The set was read back and held; the fox's configuration is not touched.
  if (run_ == FoxRow::Run::SetClock) return finish(FoxRow::State::Checked);
  step_ = Step::Configuration;
  const auto frame = huntConfigurationFrame(record_.plan, row_.fox);
  // Nothing is sent when no frame can be built, but by now the fox's clock has already been set.
  if (!frame) return fail(FoxRow::Step::Configuration);
  return wait(now, kCheckWaitMs, {Action::What::SendConfiguration, *frame, {}});
}

FoxRun::Action FoxRun::configurationRead(const ConfigurationReading& reading, TimePoint now) {
  if (step_ != Step::ReadIdentifier) return {};
  const bool setting = run_ == FoxRow::Run::SetClock;
  const CheckPlace place = placeOnCable(record_, cableFoxFrom(reading));
  if (!place.placed()) return leaveUnplaced(place);
  identified_ = true;
  // Must be set before findOffset(), which looks up the fox's UTC offset by `row_.fox`.
  row_.fox = place.fox;
  // A difference does not stop the run here. A check goes on to measure the clock and fails in
  // checkDone(); a clock set only records it and can still end as Checked.
  row_.configuration = configurationAgainstPlan(record_.plan, place.fox, reading);
  step_ = setting ? Step::ClockBefore : Step::ClockNow;
  return findOffset(now);
}

FoxRun::Action FoxRun::configurationChecked(const ConfigurationCheck& check, TimePoint /*now*/) {
  if (step_ != Step::Configuration) return {};
  // What the fox holds now against this row's values: another frame that crossed this
  // one (its check answers this frame too) leaves the fox holding that frame's values.
  row_.configuration = configurationAgainstPlan(record_.plan, row_.fox, session::heldReading(check));
  if (!row_.configuration->confirmed()) return fail(FoxRow::Step::Configuration);
  return finish(FoxRow::State::Prepared);
}

// Closes the step in progress as unanswered and fails the row there. Before the start and after
// the end it does nothing, so a finished row keeps its result.
FoxRun::Action FoxRun::portClosed(TimePoint /*now*/) {
  const ClockOffset noReply{ClockOffset::Outcome::NoReply, 0, 0};
  switch (step_) {
    case Step::NotStarted:
    case Step::Finished:
      return {};
    case Step::ClockBefore:
      row_.clockBefore = noReply;
      return fail(FoxRow::Step::ClockBefore);
    case Step::ClockSet:
      row_.clockSetCheck = ClockCheck{};
      return fail(FoxRow::Step::ClockSet);
    case Step::ReadIdentifier:
      return leaveUnplaced({CheckPlace::Found::NoReply, 0, 0, {}});
    case Step::Configuration:
      row_.configuration = configurationAgainstPlan(record_.plan, row_.fox, ConfigurationReading{});
      return fail(FoxRow::Step::Configuration);
    case Step::ClockNow:
      row_.clockNow = noReply;
      return fail(FoxRow::Step::ClockSet);
  }
  return {};
}

FoxRun::Action FoxRun::timedOut(TimePoint now) {
  // An answer that never came is no answer, whichever way it was lost.
  return portClosed(now);
}

FoxRun::Action FoxRun::fail(FoxRow::Step step) { return finish(FoxRow::State::Failed, step); }

FoxRun::Action FoxRun::leaveUnplaced(CheckPlace place) {
  unplaced_ = place;
  // No step is named, since no row of the hunt was worked on; `unplaced_` carries the reason.
  return finish(FoxRow::State::Failed);
}

FoxRun::Action FoxRun::finish(FoxRow::State state, FoxRow::Step step) {
  step_ = Step::Finished;
  deadline_.reset();
  row_.state = state;
  row_.failedStep = step;
  return {Action::What::Finished, {}, {}};
}

FoxRun::Action FoxRun::wait(TimePoint now, std::chrono::milliseconds howLong, Action action) {
  // The time allowed counts from the moment the request is due, not from now: a clock query
  // planned 400 ms ahead with a 3000 ms wait expires 3400 ms from now. A planned moment already
  // past counts as now.
  deadline_ = std::max(now, action.at.value_or(now)) + howLong;
  return action;
}

FoxRun::Action FoxRun::findOffset(TimePoint now) {
  const auto zone = foxUtcOffsetsS_.find(row_.fox);
  finder_.start(now, zone == foxUtcOffsetsS_.end() ? std::nullopt : std::optional(zone->second));
  return askClock(now);
}

FoxRun::Action FoxRun::askClock(TimePoint now) {
  return wait(now, kQueryWaitMs, {Action::What::ReadClock, {}, finder_.askAt()});
}

FoxRun::Action FoxRun::clockFound(const ClockOffset& offset, TimePoint now) {
  if (step_ == Step::ClockBefore) {
    row_.clockBefore = offset;
    // Without a found offset the clock is not set: setting it would wipe out the old offset before
    // it was measured, and foxCourse() uses that offset as the last point before the set.
    if (offset.outcome != ClockOffset::Outcome::Found) return fail(FoxRow::Step::ClockBefore);
    step_ = Step::ClockSet;
    return wait(now, kCheckWaitMs, {Action::What::SetClock, {}, {}});
  }
  row_.clockNow = offset;
  return checkDone();
}

FoxRun::Action FoxRun::checkDone() {
  // The configuration is judged first, so when both it and the clock are off, the row names
  // Configuration, while `clockNow` still holds the measured offset.
  if (!row_.configuration || !row_.configuration->confirmed()) {
    return fail(FoxRow::Step::Configuration);
  }
  // The whole of its ±, days and all, within the tolerance: a bracket that reaches
  // beyond it leaves the clock not known to hold.
  const bool clockHolds =
      row_.clockNow &&
      clock::withinTolerance(*row_.clockNow, static_cast<double>(tolerance_.count())) ==
          clock::WithinTolerance::Within;
  // With a tolerance of 20 ms, an offset of 5 ± 10 ms reaches 15 at most and holds, while 15 ± 10
  // ms may be 25 and fails. A check sets no clock, yet its clock failure is also named ClockSet.
  if (!clockHolds) return fail(FoxRow::Step::ClockSet);
  return finish(FoxRow::State::Checked);
}

}  // namespace tamrelo::hunt
