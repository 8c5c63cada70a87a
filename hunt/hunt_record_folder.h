#pragma once

#include "hunt_record.h"
#include "record_problem.h"
#include "protocol/result.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tamrelo::hunt {

// The record folder: one record file per hunt (hunt_record_file.h). Which hunt is the
// newest is told by when each record says it was begun, in UTC, never by the file's
// name, which is local time and repeats an hour when summer time ends. A file that
// cannot be read is said once and passed over after that; which ones were said is
// kept beside the records (kReportedUnreadableFile).

// What tells one state of a file from another: a file said to be unreadable is said
// again only once it has changed.
struct FileStamp {
  QString name;  // in the folder
  std::int64_t sizeBytes = 0;
  std::int64_t modifiedMs = 0;  // since the epoch

  bool operator==(const FileStamp&) const = default;
};

// One record file of the folder, read.
struct RecordFile {
  QString path;
  FileStamp stamp;
  protocol::Result<HuntRecord, RecordProblem> read;  // the record, or why it cannot be read
};

inline constexpr char kReportedUnreadableFile[] = "reported-unreadable.txt";

// Every record file of `folder` (hunt-*.json), read, in the order of their names; none
// when the folder is missing.
std::vector<RecordFile> readRecordFolder(const QString& folder);

// The readable file whose record was begun last (of two begun at the same moment, the
// later name); none when no file can be read.
std::optional<std::size_t> newestRecord(const std::vector<RecordFile>& files);

// The unreadable files among `files` that `reported` does not hold as they are now, in
// the order of `files`.
std::vector<std::size_t> unreportedUnreadable(const std::vector<RecordFile>& files,
                                              const std::vector<FileStamp>& reported);
// The stamps of every unreadable file of `files`: what is reported once they are said.
std::vector<FileStamp> unreadableStamps(const std::vector<RecordFile>& files);

// The unreadable files said before, as kept in `folder`; none when nothing is kept.
std::vector<FileStamp> readReportedUnreadable(const QString& folder);
// Keeps `stamps` as the files said; the system's reason when it failed, else empty.
// Nothing to keep removes what was kept.
QString writeReportedUnreadable(const QString& folder, const std::vector<FileStamp>& stamps);

}  // namespace tamrelo::hunt
