#pragma once

#include "hunt_record.h"
#include "protocol/result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tamrelo::hunt {

// A hunt's record as a file: JSON with every field of the record, one file per hunt in
// the record folder, named by when the hunt began (hunt-YYYYMMDD-HHMMSS.json, with -2,
// -3, ... when that name is taken). Written whole and atomically, so that a crash leaves
// the last complete record.

QByteArray huntRecordJson(const HuntRecord& record);
// The record the text holds, or what in it is wrong (which field, which value).
protocol::Result<HuntRecord, QString> parseHuntRecord(const QByteArray& json);

// A name in `folder` for a hunt begun at `begunAt` that no file has yet.
QString newHuntRecordPath(const QString& folder, const QDateTime& begunAt);
// Writes the record to `path`, making its folder when missing; the system's reason
// when it failed, else empty.
QString writeHuntRecord(const QString& path, const HuntRecord& record);
// The newest record file of `folder` by its name; none when there is none.
std::optional<QString> newestHuntRecordPath(const QString& folder);

// A record file read back: the record, or why it could not be (the system's reason, or
// what in the file is wrong).
protocol::Result<HuntRecord, QString> readHuntRecord(const QString& path);

// A row written while its step ran belongs to a program that ended during the step
// (a crash, a kill): nothing of that step was confirmed, so the row is open again, to
// be prepared anew, rather than "running" for ever.
void reopenInterruptedRows(HuntRecord& record);

}  // namespace tamrelo::hunt
