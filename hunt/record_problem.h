#pragma once

#include <QDebug>
#include <QJsonParseError>
#include <QString>

namespace tamrelo::hunt {

// Why a record file could not be read, written or opened, as a value: the window says it
// in the interface's language (ui/texts/hunt_record_text). `where` names the field of
// the file as the file names it ("runs[2].kind", "plan.foxCount"); `value` is the
// file's own text of what is wrong there.
struct RecordProblem {
  enum class Kind {
    System,           // the system's own words, in `value`
    FolderNotMade,    // the folder `where` could not be made
    NoJson,           // the text is no JSON from byte `count` on, for `jsonError`
    NoJsonObject,     // JSON, but not an object
    NotAHuntRecord,   // the file's "format" is another's
    NoObject,         // at `where`
    NoList,
    NoNumber,
    NoText,
    NeitherTrueNorFalse,
    NoDateAndTime,    // `value`
    NoDate,           // `value`
    UnknownValue,     // `value`
    OutsideRange,     // `value` lies outside `least` to `most`
    NoWholeNumber,    // `value`
    WrongCount,       // `count` entries where `expected` belong
    NoneIsNoRun,      // a run of the kind "none"
    RunNeverOpen,     // a run in the state "open"
    FoxOutOfOrder,    // fox `count` in the place of fox `expected`
    StepRunning,      // a step runs: no other hunt is opened meanwhile
  };
  Kind kind = Kind::System;
  QString where;
  QString value;
  QString least;
  QString most;
  qint64 count = 0;
  qint64 expected = 0;
  QJsonParseError::ParseError jsonError = QJsonParseError::NoError;

  bool operator==(const RecordProblem&) const = default;
};

// For the log, which is English: "plan.foxCount: OutsideRange 1e+30 (1 to 255)".
QDebug operator<<(QDebug debug, const RecordProblem& problem);

}  // namespace tamrelo::hunt
