#include "hunt/hunt_record_folder.h"

#include "hunt/hunt_record_file.h"
#include "hunt/run_history.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamrelo::hunt {
namespace {

using Read = protocol::Result<HuntRecord, RecordProblem>;

HuntRecord begunAt(const QDateTime& when, int foxes = 2) {
  HuntRecord record;
  record.plan.foxCount = foxes;
  record.begunAt = when;
  layOutRows(record);
  return record;
}

RecordFile readable(const char* name, const QDateTime& when) {
  return {QString::fromLatin1(name), {QString::fromLatin1(name), 100, 1}, Read::success(begunAt(when))};
}
RecordFile unreadable(const char* name, std::int64_t size = 100, std::int64_t modifiedMs = 1) {
  return {QString::fromLatin1(name), {QString::fromLatin1(name), size, modifiedMs},
          Read::failure(systemProblem(QStringLiteral("no JSON")))};
}

QDateTime utc(int day, int hour, int minute) {
  return QDateTime(QDate(2026, 10, day), QTime(hour, minute), Qt::UTC);
}

TEST(HuntRecordFolder, TheNewestHuntIsTheOneItsRecordSaysWasBegunLast) {
  const struct {
    const char* name;
    std::vector<RecordFile> files;
    std::optional<std::size_t> newest;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"one", {readable("hunt-20261024-090000.json", utc(24, 7, 0))}, 0},
      // Summer time ends at 03:00 CEST: the hunt begun at 02:10 CET, after it, is newer
      // than the one of 02:50 CEST, whose name sorts later.
      {"after the end of summer time",
       {readable("hunt-20261025-021000.json", utc(25, 1, 10)),
        readable("hunt-20261025-025000.json", utc(25, 0, 50))},
       0},
      {"after the PC clock was set back",
       {readable("hunt-20261024-090000.json", utc(24, 7, 30)),
        readable("hunt-20261024-100000.json", utc(24, 7, 0))},
       0},
      {"an unreadable newer file is passed over",
       {readable("hunt-20261024-090000.json", utc(24, 7, 0)), unreadable("hunt-99991231-235959.json")},
       0},
      {"only unreadable files", {unreadable("hunt-20261024-090000.json")}, std::nullopt},
      {"begun at the same moment: the later name",
       {readable("hunt-20261024-090000.json", utc(24, 7, 0)),
        readable("hunt-20261024-090000-2.json", utc(24, 7, 0))},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newestRecord(c.files), c.newest);
  }
}

TEST(HuntRecordFolder, AnUnreadableFileIsSaidOnceAndAgainOnlyWhenItChanged) {
  const std::vector<RecordFile> files = {unreadable("a.json", 10, 5),
                                         readable("b.json", utc(24, 7, 0)),
                                         unreadable("c.json", 20, 6)};
  const struct {
    const char* name;
    std::vector<FileStamp> reported;
    std::vector<std::size_t> toSay;
  } cases[] = {
      {"nothing said yet", {}, {0, 2}},
      {"both said", {{"a.json", 10, 5}, {"c.json", 20, 6}}, {}},
      {"one said", {{"c.json", 20, 6}}, {0}},
      {"written to since", {{"a.json", 10, 7}, {"c.json", 20, 6}}, {0}},
      {"grown since", {{"a.json", 11, 5}, {"c.json", 20, 6}}, {0}},
      {"another file of the same name and time said", {{"b.json", 100, 1}}, {0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(unreportedUnreadable(files, c.reported), c.toSay);
  }
  EXPECT_EQ(unreadableStamps(files), (std::vector<FileStamp>{{"a.json", 10, 5}, {"c.json", 20, 6}}));
}

TEST(HuntRecordFolder, ReadsEveryRecordFileAndKeepsWhichWereSaid) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QString folder = temporary.filePath("hunts");
  EXPECT_TRUE(readRecordFolder(folder).empty());
  EXPECT_TRUE(readReportedUnreadable(folder).empty());

  const HuntRecord record = begunAt(utc(24, 7, 0), 3);
  ASSERT_EQ(writeHuntRecord(folder + "/hunt-20261024-090000.json", record), std::nullopt);
  QFile broken(folder + "/hunt-20261025-090000.json");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{ broken");
  broken.close();
  QFile other(folder + "/notes.json");  // not a record file's name
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();

  const std::vector<RecordFile> files = readRecordFolder(folder);
  ASSERT_EQ(files.size(), 2u);
  ASSERT_TRUE(files.at(0).read);
  EXPECT_EQ(files.at(0).read.value(), record);
  EXPECT_FALSE(files.at(1).read);
  EXPECT_EQ(files.at(1).stamp.name, "hunt-20261025-090000.json");
  EXPECT_EQ(files.at(1).stamp.sizeBytes, 8);

  const std::vector<FileStamp> said = unreadableStamps(files);
  ASSERT_EQ(writeReportedUnreadable(folder, said), QString());
  EXPECT_EQ(readReportedUnreadable(folder), said);
  EXPECT_TRUE(unreportedUnreadable(readRecordFolder(folder), readReportedUnreadable(folder)).empty());
  // The list is no record file, and nothing to keep removes it.
  EXPECT_EQ(readRecordFolder(folder).size(), 2u);
  ASSERT_EQ(writeReportedUnreadable(folder, {}), QString());
  EXPECT_FALSE(QFile::exists(QDir(folder).filePath(kReportedUnreadableFile)));
}

}  // namespace
}  // namespace tamrelo::hunt
