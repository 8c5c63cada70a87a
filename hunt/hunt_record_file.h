#pragma once

#include "hunt_record.h"
#include "record_problem.h"
#include "protocol/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tamrelo::hunt {

// A hunt's record as a file: JSON with the plan, when the record was made and every run
// of every fox with its moments (UTC, to the millisecond), one file per hunt in the
// record folder, named by when the hunt began in local time (hunt-YYYYMMDD-HHMMSS.json,
// with -2, -3, ... when that name is taken). Written whole and atomically, so that a
// crash leaves the last complete record. A record of the first format, which kept only
// each fox's last result, is still read: each row's result becomes the fox's one run.

// The format's version written now.
inline constexpr int kHuntRecordVersion = 2;

QByteArray huntRecordJson(const HuntRecord& record);
// The record the text holds, with its rows laid out from its runs, or what in it is
// wrong (which field, which value). Every number is checked against what the field
// can hold.
protocol::Result<HuntRecord, RecordProblem> parseHuntRecord(const QByteArray& json);

// A name in `folder` for a hunt begun at `begunAt` that no file has yet.
QString newHuntRecordPath(const QString& folder, const QDateTime& begunAt);
// Writes the record to `path`, making its folder when missing; why not, where it failed.
std::optional<RecordProblem> writeHuntRecord(const QString& path, const HuntRecord& record);

// A record file read back: the record, or why it could not be (the system's reason, or
// what in the file is wrong). A run the file has as running was cut off: the program
// that ran it has ended (markInterruptedRuns).
protocol::Result<HuntRecord, RecordProblem> readHuntRecord(const QString& path);

// The system's own words (a file's errorString()) as a problem.
RecordProblem systemProblem(const QString& words);

}  // namespace tamrelo::hunt
