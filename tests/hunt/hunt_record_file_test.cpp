/*
 * Checks a hunt's record as JSON text and as a file on disk. One richly filled record is written
 * out and read back for equality, and the same text with one piece replaced must be refused,
 * naming the field and value at fault. Further tests feed in text of the first format and text
 * without the end tolerance, then go through the file system for runs cut off, file names and a
 * failed write. Rows are laid out from the plan and the runs, so a test that changes a run lays
 * them out again before it compares or writes.
 */
#include "hunt/hunt_record_file.h"

#include "hunt/run_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::hunt {
namespace {

// Gives a failed assertion the problem's own words. The QDebug is a temporary that ends with its
// statement, so the text is complete before it is returned.
std::string described(const RecordProblem& problem) {
  QString text;
  QDebug(&text) << problem;
  return text.toStdString();
}


// All moments lie on one fixed day in UTC, so that the strings expected in the written JSON are
// the same whatever time zone the test runs in.
QDateTime utc(int hour, int minute, int second, int ms = 0) {
  return QDateTime(QDate(2026, 12, 17), QTime(hour, minute, second, ms), Qt::UTC);
}

// A read-back in which the fox holds just what it was sent. The held values are texts, not
// numbers, which lets a case put in something that is no number at all; the differing fields are
// left empty, so a caller that changes a held value must name its field too.
ConfigurationCheck heldAsSent(const HuntPlan& plan, int fox) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.sent = plan.configurationFor(fox);
  for (std::size_t i = 0; i < check.sent.size(); ++i) check.held.at(i) = QString::number(check.sent.at(i));
  return check;
}

// A hunt with every kind of field filled in somewhere: fox 1 prepared, then checked and
// a check cut off; fox 2 a check that found a wrong value; fox 3 a clock set alone.
HuntRecord fullRecord() {
  HuntRecord record;
  // A tolerance other than the one a hunt begins with, so that it is seen to be read.
  record.plan = HuntPlan{18, 9, 30, 15, 3, 90, 40, 800};
  // The 250 ms are there so that a writer that dropped milliseconds would fail the comparison.
  record.begunAt = utc(12, 45, 7, 250);

  FoxRunRecord prepared;
  prepared.fox = 1;
  prepared.kind = FoxRow::Run::Prepare;
  prepared.state = FoxRow::State::Prepared;
  prepared.startedAt = utc(12, 45, 58, 1);
  // The offsets and uncertainties here are halves and quarters, which a double holds exactly, so
  // comparing them for equality after a trip through text is sound. The figures 2312.5 and 21.25
  // also occur in this run alone, so the refusal cases can find them by their text.
  prepared.clockBefore = ClockOffset{ClockOffset::Outcome::Found, 2312.5, 21.25};
  prepared.clockBeforeAt = utc(12, 45, 59, 412);
  prepared.clockSetAt = utc(12, 46, 0, 3);
  prepared.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  prepared.configuration = heldAsSent(record.plan, 1);
  prepared.endedAt = utc(12, 46, 1, 5);

  FoxRunRecord checked;
  checked.fox = 1;
  checked.kind = FoxRow::Run::Check;
  checked.state = FoxRow::State::Checked;
  checked.startedAt = utc(13, 10, 0);
  checked.configuration = heldAsSent(record.plan, 1);
  checked.clockNow = ClockOffset{ClockOffset::Outcome::Found, -120.75, 12.5};
  checked.clockNowAt = utc(13, 10, 1, 999);
  checked.endedAt = utc(13, 10, 2);

  FoxRunRecord failed;
  failed.fox = 2;
  failed.kind = FoxRow::Run::Check;
  failed.state = FoxRow::State::Failed;
  failed.failedStep = FoxRow::Step::Configuration;
  failed.startedAt = utc(12, 49, 58);
  failed.clockNow = ClockOffset{ClockOffset::Outcome::NoReply, 0, 0};
  ConfigurationCheck wrong = heldAsSent(record.plan, 2);
  // Index 7 is the last of the eight values sent, the number of runs: 40 was sent and "x" came
  // back, so Runs is the one field that differs.
  wrong.held.at(7) = "x";
  wrong.differing = {ConfigurationField::Runs};
  failed.configuration = wrong;
  failed.endedAt = utc(12, 50, 0);

  // Has no state, clock reading or end set, only its start and the configuration it had read
  // before it was cut off.
  FoxRunRecord cutOff;
  cutOff.fox = 1;
  cutOff.kind = FoxRow::Run::Check;
  cutOff.interrupted = true;
  cutOff.startedAt = utc(13, 20, 0);
  cutOff.configuration = heldAsSent(record.plan, 1);

  FoxRunRecord clockSet;
  clockSet.fox = 3;
  clockSet.kind = FoxRow::Run::SetClock;
  clockSet.state = FoxRow::State::Checked;
  clockSet.startedAt = utc(13, 0, 0, 500);
  clockSet.configuration = heldAsSent(record.plan, 3);
  clockSet.clockBefore = ClockOffset{ClockOffset::Outcome::Found, -412.5, 8.75};
  clockSet.clockBeforeAt = utc(13, 0, 3, 17);
  clockSet.clockSetAt = utc(13, 0, 4, 1);
  clockSet.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  clockSet.endedAt = utc(13, 0, 5, 640);

  // Fox 2 checked the morning after summer time ended, its day stepped its own way past
  // the month's end, after a clock set whose read-back found the same.
  FoxRunRecord stepped;
  stepped.fox = 2;
  stepped.kind = FoxRow::Run::Check;
  stepped.state = FoxRow::State::Failed;
  stepped.failedStep = FoxRow::Step::ClockSet;
  stepped.startedAt = utc(14, 0, 0);
  stepped.configuration = heldAsSent(record.plan, 2);
  // The clock read day 31 where 1 December was due, as November has 30 days, and it keeps a wall
  // time 3600 s away from the PC's. Both optional parts of an offset are thus written and read at
  // least once.
  stepped.clockNow = ClockOffset{ClockOffset::Outcome::Found, 40.5, 4.25,
                                 clock::DayOff{31, QDate(2026, 12, 1)}, 3600};
  stepped.clockNowAt = utc(14, 0, 2, 1);
  stepped.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, -1, {}, {},
                                     clock::DayOff{31, QDate(2026, 12, 1)}};
  stepped.endedAt = utc(14, 0, 3);

  // The order is relied on elsewhere: the refusal cases name runs by index, such as runs[1] for
  // the failed check and runs[4] for the stepped one, and another test takes the cut-off run with
  // back(). A new run put in between shifts those indices.
  record.runs = {prepared, failed, clockSet, checked, stepped, cutOff};
  // Must come after the plan and the runs are in place, as the rows are made from them. Without it
  // the record would not equal the one read back, which has its rows.
  layOutRows(record);
  return record;
}

// Equality alone would not notice a key or time format changed in the writer and the reader alike,
// after which older files could no longer be read. The literal strings below pin the written form
// itself.
TEST(HuntRecordFile, ReadsBackEveryFieldItWrote) {
  const HuntRecord record = fullRecord();
  const auto parsed = parseHuntRecord(huntRecordJson(record));
  ASSERT_TRUE(parsed) << described(parsed.error());
  EXPECT_EQ(parsed.value(), record);
  // The moments are written in UTC to the millisecond, whatever the PC's time zone.
  EXPECT_TRUE(huntRecordJson(record).contains("\"clockSetAt\": \"2026-12-17T12:46:00.003Z\""));
  EXPECT_TRUE(huntRecordJson(record).contains("\"begunAt\": \"2026-12-17T12:45:07.250Z\""));
  EXPECT_TRUE(huntRecordJson(record).contains("\"kind\": \"setClock\""));
  EXPECT_EQ(parsed.value().rows.at(2).lastRun, FoxRow::Run::SetClock);
}

using Kind = RecordProblem::Kind;

// One refusal: a replacement in the written JSON and the problem it must lead to. A case that
// gives the least value must give the most as well, since both are compared once the least is set.
struct BadCase {
  std::string name;
  QByteArray from;    // replaced in the written record ...
  QByteArray to;      // ... by this
  Kind kind;          // what is wrong ...
  const char* where;  // ... in which field ...
  const char* value;  // ... with which of the file's values; nullptr: not asked
  const char* least = nullptr;  // the range it lies outside
  const char* most = nullptr;
};

class HuntRecordFileRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(HuntRecordFileRefuses, ABadFileNamingWhatIsWrong) {
  const BadCase& c = GetParam();
  QByteArray json = huntRecordJson(fullRecord());
  // Guards the cases against going stale: if the writer's spelling or layout changes, the
  // replacement would change nothing, and this says so instead of leaving a puzzling failure
  // further down.
  ASSERT_TRUE(json.contains(c.from)) << json.toStdString();
  // Replaces every occurrence, not just the first, so the field expected is the one the reader
  // reports first. "dayRead": 31 stands in both the clockNow and the clockSetCheck of runs[4], and
  // the latter is the one named.
  json.replace(c.from, c.to);
  const auto parsed = parseHuntRecord(json);
  ASSERT_FALSE(parsed);
  const RecordProblem& problem = parsed.error();
  SCOPED_TRACE(described(problem));
  EXPECT_EQ(problem.kind, c.kind);
  EXPECT_EQ(problem.where.toStdString(), c.where);
  if (c.value != nullptr) {
    EXPECT_EQ(problem.value.toStdString(), c.value);
  }
  if (c.least != nullptr) {
    EXPECT_EQ(problem.least.toStdString(), c.least);
    EXPECT_EQ(problem.most.toStdString(), c.most);
  }
}

// Some replacements lean on the indented layout. "runs" followed by a line break matches only the
// entry in a list of differing fields, as a key is followed by a colon; and the case for a huge
// value sent spells out the line break and 20 spaces before the first value. Large numbers are
// expected back in six significant digits, so -9223372036854775808 is shown as -9.22337e+18.
INSTANTIATE_TEST_SUITE_P(
    Files, HuntRecordFileRefuses,
    ::testing::Values(
        BadCase{"NoJson", "{", "[[", Kind::NoJson, "", nullptr},
        BadCase{"OtherFormat", "tamrelo hunt record", "shopping list", Kind::NotAHuntRecord,
                "format", nullptr},
        BadCase{"LaterVersion", "\"version\": 2", "\"version\": 3", Kind::OutsideRange, "version",
                "3", "1", "2"},
        BadCase{"UnknownState", "\"prepared\"", "\"fried\"", Kind::UnknownValue,
                "runs[0].state", "\"fried\""},
        BadCase{"NoRunKind", "\"kind\": \"prepare\"", "\"kind\": \"none\"", Kind::NoneIsNoRun,
                "runs[0].kind", nullptr},
        BadCase{"UnknownField", "\"runs\"\n", "\"colour\"\n", Kind::UnknownValue,
                "runs[1].configuration.differing[0]", "\"colour\""},
        BadCase{"BadTime", "2026-12-17T12:46:01.005Z", "soon", Kind::NoDateAndTime,
                "runs[0].endedAt", "\"soon\""},
        BadCase{"NotTrueOrFalse", "\"interrupted\": true", "\"interrupted\": 1",
                Kind::NeitherTrueNorFalse, "runs[5].interrupted", nullptr},
        BadCase{"FractionalSecond", "\"aheadSeconds\": 0", "\"aheadSeconds\": 0.5",
                Kind::NoWholeNumber, "runs[0].clockSetCheck.aheadSeconds", "0.5"},
        // Numbers no field can hold: each is refused naming its field, before any of
        // them is made an int or shown.
        BadCase{"HugeFoxCount", "\"foxCount\": 3", "\"foxCount\": 1e+30", Kind::OutsideRange,
                "plan.foxCount", "1e+30", "1", "255"},
        BadCase{"NoFoxes", "\"foxCount\": 3", "\"foxCount\": 0", Kind::OutsideRange,
                "plan.foxCount", "0"},
        BadCase{"NegativeHour", "\"startHour\": 9", "\"startHour\": -1", Kind::OutsideRange,
                "plan.startHour", "-1"},
        BadCase{"HugeVersion", "\"version\": 2", "\"version\": 1e+30", Kind::OutsideRange,
                "version", "1e+30"},
        BadCase{"FoxOutsideTheHunt", "\"fox\": 2", "\"fox\": 4", Kind::OutsideRange,
                "runs[1].fox", "4", "1", "3"},
        BadCase{"SmallestOffset", "\"offsetMs\": 2312.5", "\"offsetMs\": -9223372036854775808",
                Kind::OutsideRange, "runs[0].clockBefore.offsetMs", "-9.22337e+18"},
        BadCase{"NegativeUncertainty", "\"uncertaintyMs\": 21.25", "\"uncertaintyMs\": -1",
                Kind::OutsideRange, "runs[0].clockBefore.uncertaintyMs", "-1"},
        BadCase{"HugeAhead", "\"aheadSeconds\": 0", "\"aheadSeconds\": 1e+30", Kind::OutsideRange,
                "runs[0].clockSetCheck.aheadSeconds", "1e+30"},
        BadCase{"NoTolerance", "\"endToleranceMs\": 800", "\"endToleranceMs\": 0",
                Kind::OutsideRange, "plan.endToleranceMs", "0", "100", "60000"},
        BadCase{"HugeTolerance", "\"endToleranceMs\": 800", "\"endToleranceMs\": 1e+30",
                Kind::OutsideRange, "plan.endToleranceMs", "1e+30"},
        BadCase{"FractionalTolerance", "\"endToleranceMs\": 800", "\"endToleranceMs\": 800.5",
                Kind::NoWholeNumber, "plan.endToleranceMs", "800.5"},
        BadCase{"NoDueDate", "\"dueDate\": \"2026-12-01\"", "\"dueDate\": \"the 1st\"",
                Kind::NoDate, "runs[4].clockSetCheck.dayOff.dueDate", "\"the 1st\""},
        BadCase{"DayNoByteHolds", "\"dayRead\": 31", "\"dayRead\": 256", Kind::OutsideRange,
                "runs[4].clockSetCheck.dayOff.dayRead", "256", "0", "255"},
        BadCase{"WallShiftOfDays", "\"wallShiftS\": 3600", "\"wallShiftS\": 1e+30",
                Kind::OutsideRange, "runs[4].clockNow.wallShiftS", "1e+30"},
        BadCase{"HugeValueSent", "\"sent\": [\n                    18",
                "\"sent\": [\n                    1e+30", Kind::OutsideRange,
                "runs[0].configuration.sent[0]", "1e+30", "0", "255"}),
    [](const auto& row) { return row.param.name; });

TEST(HuntRecordFile, ARecordOfTheFirstFormatIsStillRead) {
  // As the first format wrote it: one row per fox with its last result, local times. Fox
  // 3's step was cut off (left running), fox 4's too and then written again as open,
  // with the cells of the step before it.
  const QByteArray first = R"({
    "format": "tamrelo hunt record", "version": 1,
    "plan": {"startDay": 18, "startHour": 9, "startMinute": 30, "startSecond": 15,
             "foxCount": 4, "transmitTimeSeconds": 90, "runs": 40},
    "begunAt": "2026-12-17T13:45:07.250",
    "rows": [
      {"fox": 1, "state": "prepared", "lastRun": "prepare", "failedStep": "none",
       "clockBefore": {"outcome": "found", "offsetMs": 2312.5, "uncertaintyMs": 21.25},
       "clockSetCheck": {"outcome": "compared", "aheadSeconds": 0},
       "configuration": {"outcome": "compared", "sent": [18, 9, 30, 15, 1, 4, 90, 40],
                         "held": ["18", "9", "30", "15", "1", "4", "90", "40"], "differing": []},
       "doneAt": "2026-12-17T13:46:01.005"},
      {"fox": 2, "state": "failed", "lastRun": "check", "failedStep": "clockSet",
       "clockNow": {"outcome": "noReply", "offsetMs": 0, "uncertaintyMs": 0},
       "doneAt": "2026-12-17T13:50:00.000"},
      {"fox": 3, "state": "running", "lastRun": "prepare", "failedStep": "none",
       "clockBefore": {"outcome": "found", "offsetMs": 800, "uncertaintyMs": 30}},
      {"fox": 4, "state": "open", "lastRun": "prepare", "failedStep": "none",
       "clockBefore": {"outcome": "found", "offsetMs": 500, "uncertaintyMs": 30},
       "clockSetCheck": {"outcome": "compared", "aheadSeconds": 0}}
    ]})";
  // The times in this text carry no zone and are read as local time, so the moments expected below
  // are built without UTC, unlike those of the other tests.
  const auto parsed = parseHuntRecord(first);
  ASSERT_TRUE(parsed) << described(parsed.error());
  HuntRecord record = parsed.value();
  // Marking is a separate step after parsing here, while readHuntRecord, used further down, hands
  // back a record already marked.
  markInterruptedRuns(record);
  // Seven values only: the first format has no end tolerance, so the plan must come out with its
  // default.
  EXPECT_EQ(record.plan, (HuntPlan{18, 9, 30, 15, 4, 90, 40}));
  EXPECT_EQ(record.begunAt, QDateTime(QDate(2026, 12, 17), QTime(13, 45, 7, 250)));
  ASSERT_EQ(record.rows.size(), 4u);
  // Each old row becomes one run, the cut-off ones included.
  ASSERT_EQ(record.runs.size(), 4u);

  const FoxRow& prepared = record.rows.at(0);
  EXPECT_EQ(prepared.state, FoxRow::State::Prepared);
  ASSERT_TRUE(prepared.clockBefore);
  EXPECT_EQ(prepared.clockBefore->offsetMs, 2312.5);
  EXPECT_EQ(prepared.doneAt, QDateTime(QDate(2026, 12, 17), QTime(13, 46, 1, 5)));
  EXPECT_FALSE(record.runs.at(0).startedAt) << "the first format kept no start";

  EXPECT_EQ(record.rows.at(1).state, FoxRow::State::Failed);
  EXPECT_EQ(record.rows.at(1).failedStep, FoxRow::Step::ClockSet);
  EXPECT_EQ(record.rows.at(1).lastRun, FoxRow::Run::Check);

  // A step cut off: open, named as cut off, and none of its cells under "offen".
  for (const int fox : {3, 4}) {
    SCOPED_TRACE(fox);
    const FoxRow& row = record.rows.at(static_cast<std::size_t>(fox - 1));
    EXPECT_EQ(row.state, FoxRow::State::Open);
    EXPECT_EQ(row.interruptedRun, FoxRow::Run::Prepare);
    // The file does give fox 3 an offset of 800 ms and fox 4 one of 500 ms; they belong to the
    // step cut off and must not show in an open row.
    EXPECT_FALSE(row.clockBefore);
    EXPECT_FALSE(row.clockSetCheck);
    EXPECT_FALSE(row.doneAt);
  }
  // Written again, it is today's format and reads back the same.
  const auto again = parseHuntRecord(huntRecordJson(record));
  ASSERT_TRUE(again) << described(again.error());
  EXPECT_EQ(again.value(), record);
}

TEST(HuntRecordFile, ARecordWrittenBeforeTheEndToleranceWasKeptHasTheOneAHuntBeginsWith) {
  QByteArray json = huntRecordJson(fullRecord());
  // The comma is part of the text removed, so that what remains is still valid JSON. This holds as
  // long as the tolerance is not the last key of the plan.
  const QByteArray tolerance = "\"endToleranceMs\": 800,";
  ASSERT_TRUE(json.contains(tolerance)) << json.toStdString();
  json.replace(tolerance, "");
  const auto parsed = parseHuntRecord(json);
  ASSERT_TRUE(parsed) << described(parsed.error());
  EXPECT_EQ(parsed.value().plan.endToleranceMs, kDefaultEndToleranceMs);
  // Only the runs are compared, as the plans differ on purpose: 800 in the full record, the
  // default in this one.
  EXPECT_EQ(parsed.value().runs, fullRecord().runs);
}

TEST(HuntRecordFile, ARunLeftRunningInTheFileWasCutOff) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  HuntRecord record = fullRecord();
  // Fox 1's check is running as the file is written, when the program is killed.
  record.runs.back().interrupted = false;
  // The rows were laid out while the run still counted as interrupted. Without laying them out
  // again, fox 1's row would not say that it is running.
  layOutRows(record);
  ASSERT_EQ(record.rows.at(0).state, FoxRow::State::Running);
  const QString path = temporary.filePath("hunt-20261217-134507.json");
  ASSERT_EQ(writeHuntRecord(path, record), std::nullopt);

  const auto read = readHuntRecord(path);
  ASSERT_TRUE(read) << described(read.error());
  EXPECT_TRUE(read.value().runs.back().interrupted);
  // Fox 1 is as its finished runs left it, and says its check was cut off.
  const FoxRow& row = read.value().rows.at(0);
  // The state and the end come from the check that finished at 13:10:02, the newest finished run
  // of fox 1, not from its preparation at 12:46:01.
  EXPECT_EQ(row.state, FoxRow::State::Checked);
  EXPECT_EQ(row.doneAt, utc(13, 10, 2));
  EXPECT_EQ(row.interruptedRun, FoxRow::Run::Check);
  // Another fox's row must come through the marking unchanged.
  EXPECT_EQ(read.value().rows.at(1), record.rows.at(1));
}

TEST(HuntRecordFile, NamesFilesByWhenTheHuntBeganInLocalTime) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  const QString folder = temporary.filePath("records/hunts");  // made when missing
  const HuntRecord record = fullRecord();
  // Worked out with the PC's own zone, so the test holds anywhere: a hunt begun at 12:45:07 UTC is
  // stamped 20261217-134507 in Berlin and 20261217-124507 in London.
  const QString stamp = record.begunAt.toLocalTime().toString("yyyyMMdd-HHmmss");

  const QString first = newHuntRecordPath(folder, record.begunAt);
  EXPECT_EQ(QFileInfo(first).fileName(), "hunt-" + stamp + ".json");
  // The file must be written before the next path is asked for. A path is taken only once a file
  // stands there, so without this write the second call would give the first name again, not the
  // one ending in -2.
  ASSERT_EQ(writeHuntRecord(first, record), std::nullopt);
  const QString second = newHuntRecordPath(folder, record.begunAt);
  EXPECT_EQ(QFileInfo(second).fileName(), "hunt-" + stamp + "-2.json");
  ASSERT_EQ(writeHuntRecord(second, record), std::nullopt);
  EXPECT_EQ(QFileInfo(newHuntRecordPath(folder, record.begunAt)).fileName(),
            "hunt-" + stamp + "-3.json");

  const auto read = readHuntRecord(second);
  ASSERT_TRUE(read) << described(read.error());
  EXPECT_EQ(read.value(), record);
  // A missing file is an error to the caller, not an empty record.
  EXPECT_FALSE(readHuntRecord(temporary.filePath("none/hunt.json")));
}

TEST(HuntRecordFile, SaysWhyItCouldNotWrite) {
  QTemporaryDir temporary;
  ASSERT_TRUE(temporary.isValid());
  // An ordinary file in the folder's place makes the write fail without relying on permissions,
  // which would not stop a test run by an administrator.
  QFile blocker(temporary.filePath("file"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // A folder that cannot be made: a file stands where it would be.
  EXPECT_NE(writeHuntRecord(temporary.filePath("file/hunt-1.json"), fullRecord()), std::nullopt);
}

}  // namespace
}  // namespace tamrelo::hunt
