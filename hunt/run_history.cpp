#include "run_history.h"

#include <utility>

namespace tamrelo::hunt {
namespace {

// The state and failed step the newest finished Prepare or Check left: what a clock set
// that held leaves the row with.
struct Settled {
  FoxRow::State state = FoxRow::State::Open;
  FoxRow::Step failedStep = FoxRow::Step::None;
};

// What a clock set alone ("Uhr stellen") leaves in its fox's row. It sent no
// configuration, so it neither makes a row "vorbereitet" nor takes that from one: a row
// "vorbereitet" or "geprüft" stays so, a row "offen" stays "offen" (only "Fuchs
// vorbereiten" sends the hunt's values and reads them back, and the next fox to do is
// still this one), and a row "Fehler" by a Prepare or a Check stays "Fehler" with its
// step (what failed there, a wrong value or a clock, was not checked again). A set that
// fails is "Fehler" with its step, as a Prepare's would be, and a set that holds after it
// takes that back: the row has the state its Prepare or Check left. "Uhr vorher" and
// "Uhr danach" show the set, so the row says that the clock was set and what its check
// found; the offset a check found before it no longer tells the clock.
void applyClockSet(FoxRow& row, const FoxRunRecord& run, const Settled& settled) {
  row.lastRun = run.kind;
  row.clockBefore = run.clockBefore;
  row.clockSetCheck = run.clockSetCheck;
  row.clockNow.reset();
  const bool held = run.finished() && run.state != FoxRow::State::Failed;
  row.state = held ? settled.state : run.state;
  row.failedStep = held ? settled.failedStep : run.failedStep;
  row.doneAt = run.finished() ? run.endedAt : std::nullopt;
}

// What one run leaves in its fox's row; `settled` follows the finished Prepares and
// Checks.
void apply(FoxRow& row, const FoxRunRecord& run, Settled& settled) {
  if (run.kind == FoxRow::Run::SetClock) {
    applyClockSet(row, run, settled);
    return;
  }
  if (run.finished()) settled = {run.state, run.failedStep};
  row.state = run.state;
  row.lastRun = run.kind;
  row.failedStep = run.failedStep;
  row.configuration = run.configuration;
  row.clockNow = run.clockNow;
  switch (run.kind) {
    case FoxRow::Run::Prepare:
      row.clockBefore = run.clockBefore;
      row.clockSetCheck = run.clockSetCheck;
      break;
    case FoxRow::Run::Check:
      // "Uhr vorher" and the set's check stay those of the Prepare before.
      break;
    case FoxRow::Run::SetClock:
    case FoxRow::Run::None:
      break;
  }
  row.doneAt = run.finished() ? run.endedAt : std::nullopt;
}

}  // namespace

FoxRow rowOfRuns(int fox, const std::vector<FoxRunRecord>& runs) {
  FoxRow row;
  row.fox = fox;
  // The row as the finished runs left it, before a run that still runs is laid over.
  FoxRow finished = row;
  Settled settled;
  for (const FoxRunRecord& run : runs) {
    if (run.fox != fox || run.kind == FoxRow::Run::None) continue;
    if (run.finished()) {
      apply(finished, run, settled);
      finished.interruptedRun.reset();
      row = finished;
    } else if (run.interrupted) {
      finished.interruptedRun = run.kind;
      row = finished;
    } else {
      row = finished;
      row.interruptedRun.reset();
      Settled untouched = settled;
      apply(row, run, untouched);
    }
  }
  return row;
}

std::vector<FoxRow> rowsOfRuns(const HuntPlan& plan, const std::vector<FoxRunRecord>& runs) {
  std::vector<FoxRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(plan.foxCount, 0)));
  for (int fox = 1; fox <= plan.foxCount; ++fox) rows.push_back(rowOfRuns(fox, runs));
  return rows;
}

void layOutRows(HuntRecord& record) { record.rows = rowsOfRuns(record.plan, record.runs); }

void markInterruptedRuns(HuntRecord& record) {
  for (FoxRunRecord& run : record.runs) {
    if (!run.finished()) run.interrupted = true;
  }
  layOutRows(record);
}

FoxRunRecord withRunRow(FoxRunRecord run, const FoxRow& ran, bool finished, const QDateTime& now) {
  run.state = finished ? ran.state : FoxRow::State::Running;
  run.failedStep = ran.failedStep;
  const auto stamp = [&now](std::optional<QDateTime>& at, const auto& was, const auto& is) {
    if (!is) {
      at.reset();
    } else if (is != was || !at) {
      at = now;
    }
  };
  stamp(run.clockBeforeAt, run.clockBefore, ran.clockBefore);
  stamp(run.clockNowAt, run.clockNow, ran.clockNow);
  run.clockBefore = ran.clockBefore;
  run.clockNow = ran.clockNow;
  run.clockSetCheck = ran.clockSetCheck;
  run.configuration = ran.configuration;
  if (finished && !run.endedAt) run.endedAt = now;
  return run;
}

}  // namespace tamrelo::hunt
