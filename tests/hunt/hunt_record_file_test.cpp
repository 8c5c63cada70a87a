#include "hunt/hunt_record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::hunt {
namespace {

// A hunt with every kind of field filled in somewhere.
HuntRecord fullRecord() {
  HuntRecord record;
  record.plan = HuntPlan{18, 9, 30, 15, 3, 90, 40};
  record.begunAt = QDateTime(QDate(2026, 12, 17), QTime(13, 45, 7, 250));
  FoxRow prepared;
  prepared.fox = 1;
  prepared.state = FoxRow::State::Prepared;
  prepared.lastRun = FoxRow::Run::Prepare;
  prepared.clockBefore = ClockOffset{ClockOffset::Outcome::Found, 2312.5, 21.25};
  prepared.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  ConfigurationCheck sent;
  sent.outcome = ConfigurationCheck::Outcome::Compared;
  sent.sent = record.plan.configurationFor(1);
  sent.held = {"18", "9", "30", "15", "1", "3", "90", "40"};
  prepared.configuration = sent;
  prepared.doneAt = QDateTime(QDate(2026, 12, 17), QTime(13, 46, 1, 5));
  FoxRow failed;
  failed.fox = 2;
  failed.state = FoxRow::State::Failed;
  failed.lastRun = FoxRow::Run::Check;
  failed.failedStep = FoxRow::Step::Configuration;
  failed.clockNow = ClockOffset{ClockOffset::Outcome::NoReply, 0, 0};
  ConfigurationCheck wrong = sent;
  wrong.sent = record.plan.configurationFor(2);
  wrong.held = {"18", "9", "30", "15", "2", "3", "90", "x"};
  wrong.differing = {ConfigurationField::Runs};
  failed.configuration = wrong;
  failed.doneAt = QDateTime(QDate(2026, 12, 17), QTime(13, 50, 0));
  FoxRow open;
  open.fox = 3;
  record.rows = {prepared, failed, open};
  return record;
}

TEST(HuntRecordFile, ReadsBackEveryFieldItWrote) {
  const HuntRecord record = fullRecord();
  const auto parsed = parseHuntRecord(huntRecordJson(record));
  ASSERT_TRUE(parsed) << parsed.error().toStdString();
  EXPECT_EQ(parsed.value(), record);
}

struct BadCase {
  std::string name;
  QByteArray from;  // replaced in the written record ...
  QByteArray to;    // ... by this
  QString says;     // the error names this
};

class HuntRecordFileRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(HuntRecordFileRefuses, ABadFileNamingWhatIsWrong) {
  const BadCase& c = GetParam();
  QByteArray json = huntRecordJson(fullRecord());
  ASSERT_TRUE(json.contains(c.from)) << json.toStdString();
  json.replace(c.from, c.to);
  const auto parsed = parseHuntRecord(json);
  ASSERT_FALSE(parsed);
  EXPECT_TRUE(parsed.error().contains(c.says)) << parsed.error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, HuntRecordFileRefuses,
    ::testing::Values(
        BadCase{"NoJson", "{", "[[", "no JSON"},
        BadCase{"OtherFormat", "tamrelo hunt record", "shopping list", "format"},
        BadCase{"UnknownState", "\"prepared\"", "\"fried\"", "rows[0].state: unknown value"},
        BadCase{"UnknownField", "\"runs\"\n", "\"colour\"\n", "rows[1].configuration.differing[0]"},
        BadCase{"RowsMissing", "\"foxCount\": 3", "\"foxCount\": 4", "rows: 3 entries, not 4"},
        BadCase{"BadTime", "2026-12-17T13:46:01.005", "soon", "rows[0].doneAt: no date and time: soon"},
        BadCase{"FractionalSecond", "\"aheadSeconds\": 0", "\"aheadSeconds\": 0.5",
                "rows[0].clockSetCheck.aheadSeconds: no whole number"}),
    [](const auto& row) { return row.param.name; });

TEST(HuntRecordFile, NamesFilesByTheHuntsBeginningAndFindsTheNewest) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QString folder = temporary.filePath("records/hunts");  // made when missing
  const HuntRecord record = fullRecord();

  const QString first = newHuntRecordPath(folder, record.begunAt);
  EXPECT_EQ(QFileInfo(first).fileName(), "hunt-20261217-134507.json");
  ASSERT_EQ(writeHuntRecord(first, record), QString());
  const QString second = newHuntRecordPath(folder, record.begunAt);
  EXPECT_EQ(QFileInfo(second).fileName(), "hunt-20261217-134507-2.json");
  ASSERT_EQ(writeHuntRecord(second, record), QString());
  const QString third = newHuntRecordPath(folder, record.begunAt);
  EXPECT_EQ(QFileInfo(third).fileName(), "hunt-20261217-134507-3.json");
  const QString earlier = newHuntRecordPath(folder, record.begunAt.addDays(-1));
  ASSERT_EQ(writeHuntRecord(earlier, record), QString());

  EXPECT_EQ(newestHuntRecordPath(folder), second);
  const auto read = readHuntRecord(second);
  ASSERT_TRUE(read) << read.error().toStdString();
  EXPECT_EQ(read.value(), record);
  EXPECT_FALSE(newestHuntRecordPath(temporary.filePath("none")));
  EXPECT_FALSE(readHuntRecord(temporary.filePath("none/hunt.json")));
}

TEST(HuntRecordFile, SaysWhyItCouldNotWrite) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  QFile blocker(temporary.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A folder that cannot be made: a file stands where it would be.
  EXPECT_NE(writeHuntRecord(temporary.filePath("file/hunt-1.json"), fullRecord()), QString());
}

TEST(HuntRecordFile, ARowLeftRunningByAnEndedProgramIsOpenAgain) {
  HuntRecord record = fullRecord();
  FoxRow& interrupted = record.rows.at(1);
  interrupted.state = FoxRow::State::Running;
  interrupted.lastRun = FoxRow::Run::Prepare;
  interrupted.failedStep = FoxRow::Step::None;
  interrupted.doneAt.reset();
  const HuntRecord before = record;

  reopenInterruptedRows(record);

  EXPECT_EQ(record.rows.at(1).state, FoxRow::State::Open);
  EXPECT_FALSE(record.rows.at(1).doneAt);
  // The rows that were done stay as they were.
  EXPECT_EQ(record.rows.at(0), before.rows.at(0));
  EXPECT_EQ(record.rows.at(2), before.rows.at(2));
}

}  // namespace
}  // namespace tamrelo::hunt
