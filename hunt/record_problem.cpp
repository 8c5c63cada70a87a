/*
 * Writes a record problem as one log line: the place, the kind's name, then those details that are
 * filled in. Empty texts, zero counts and a missing parse error are left out, so one format serves
 * every kind.
 */
#include "record_problem.h"

namespace tamrelo::hunt {
namespace {

// Without a default label, compilers that warn about switches can point out a kind added to the
// enum but not here; the question mark covers a value outside the enum.
const char* kindName(RecordProblem::Kind kind) {
  switch (kind) {
    case RecordProblem::Kind::System: return "System";
    case RecordProblem::Kind::FolderNotMade: return "FolderNotMade";
    case RecordProblem::Kind::NoJson: return "NoJson";
    case RecordProblem::Kind::NoJsonObject: return "NoJsonObject";
    case RecordProblem::Kind::NotAHuntRecord: return "NotAHuntRecord";
    case RecordProblem::Kind::NoObject: return "NoObject";
    case RecordProblem::Kind::NoList: return "NoList";
    case RecordProblem::Kind::NoNumber: return "NoNumber";
    case RecordProblem::Kind::NoText: return "NoText";
    case RecordProblem::Kind::NeitherTrueNorFalse: return "NeitherTrueNorFalse";
    case RecordProblem::Kind::NoDateAndTime: return "NoDateAndTime";
    case RecordProblem::Kind::NoDate: return "NoDate";
    case RecordProblem::Kind::UnknownValue: return "UnknownValue";
    case RecordProblem::Kind::OutsideRange: return "OutsideRange";
    case RecordProblem::Kind::NoWholeNumber: return "NoWholeNumber";
    case RecordProblem::Kind::WrongCount: return "WrongCount";
    case RecordProblem::Kind::NoneIsNoRun: return "NoneIsNoRun";
    case RecordProblem::Kind::RunNeverOpen: return "RunNeverOpen";
    case RecordProblem::Kind::FoxOutOfOrder: return "FoxOutOfOrder";
    case RecordProblem::Kind::StepRunning: return "StepRunning";
  }
  return "?";
}

}  // namespace

QDebug operator<<(QDebug debug, const RecordProblem& problem) {
  // Restores the caller's quoting and spacing on return, as the next line changes both.
  const QDebugStateSaver saver(debug);
  debug.noquote().nospace();
  if (!problem.where.isEmpty()) debug << problem.where << ": ";
  debug << kindName(problem.kind);
  if (!problem.value.isEmpty()) debug << ' ' << problem.value;
  if (!problem.least.isEmpty() || !problem.most.isEmpty()) {
    debug << " (" << problem.least << " to " << problem.most << ')';
  }
  // One nonzero number prints both, so 0 entries where 5 belong still reads (0, 5).
  if (problem.count != 0 || problem.expected != 0) {
    debug << " (" << problem.count << ", " << problem.expected << ')';
  }
  if (problem.jsonError != QJsonParseError::NoError) {
    // For a parse error the count is the byte offset, so it has already been printed above with
    // expected as 0; the error text follows in its own brackets.
    debug << " (" << QJsonParseError{static_cast<int>(problem.count), problem.jsonError}.errorString() << ')';
  }
  return debug;
}

}  // namespace tamrelo::hunt
