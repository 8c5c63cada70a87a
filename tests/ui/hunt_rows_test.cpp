// The hunt window's decisions and its table's model, fed with made-up records: which fox
// comes next, when the start is past, which fields make a hunt, and what the table and
// the CSV export show for a record.
#include "ui/windows/hunt_rows.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "ui/texts/hunt_text.h"
#include "ui/windows/hunt_export.h"
#include "ui/windows/hunt_table_model.h"

namespace tamrelo::ui {
namespace {

using hunt::FoxRow;
using State = FoxRow::State;

hunt::HuntRecord recordOf(const std::vector<State>& states) {
  hunt::HuntRecord record;
  record.plan.foxCount = static_cast<int>(states.size());
  for (std::size_t i = 0; i < states.size(); ++i) {
    FoxRow row;
    row.fox = static_cast<int>(i) + 1;
    row.state = states[i];
    record.rows.push_back(row);
  }
  return record;
}

TEST(HuntRows, NextFoxIsTheNextNotDoneBelowThenFromTheTop) {
  constexpr State O = State::Open, P = State::Prepared, C = State::Checked, F = State::Failed,
                  R = State::Running;
  const struct {
    const char* name;
    std::vector<State> states;
    int after;
    std::optional<int> next;
  } cases[] = {
      {"first of a new hunt", {O, O, O, O, O}, 0, 1},
      {"after a prepared fox", {P, O, O, O, O}, 1, 2},
      {"skips done rows", {P, P, C, O, O}, 1, 4},
      {"a failed fox is not done", {P, F, O}, 2, 3},
      {"wraps to the first not done", {O, F, P, P, P}, 5, 1},
      {"failed row again when it is the only one left", {P, F, P}, 2, 2},
      {"a running row is not done", {P, R, P}, 3, 2},
      {"all done", {P, C, P}, 2, std::nullopt},
      {"no rows", {}, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nextFoxToDo(recordOf(c.states), c.after), c.next);
  }
}

TEST(HuntRows, OnlyDoneRowsAskBeforePreparingAgain) {
  for (const State state : {State::Prepared, State::Checked}) {
    FoxRow row;
    row.state = state;
    EXPECT_TRUE(askBeforePreparing(row));
  }
  for (const State state : {State::Open, State::Failed, State::Running}) {
    FoxRow row;
    row.state = state;
    EXPECT_FALSE(askBeforePreparing(row));
  }
}

TEST(HuntRows, StartIsPastWhenEarlierInTheMonthThanNow) {
  const QDateTime now(QDate(2026, 12, 17), QTime(14, 3, 5));
  const struct {
    const char* name;
    int day, hour, minute, second;
    bool past;
  } cases[] = {
      {"later today", 17, 15, 0, 0, false},      {"this very second", 17, 14, 3, 5, false},
      {"a second ago", 17, 14, 3, 4, true},      {"this morning", 17, 9, 0, 0, true},
      {"yesterday, late", 16, 23, 59, 59, true}, {"tomorrow, early", 18, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const hunt::HuntPlan plan{c.day, c.hour, c.minute, c.second, 5, 60, 100};
    EXPECT_EQ(startIsPast(plan, now), c.past);
  }
}

TEST(HuntRows, StartIsPastWhenTheNearestDateWithItsDayIsBeforeNow) {
  const struct {
    const char* name;
    int day;
    QDateTime now;
    bool past;
  } cases[] = {
      {"the 1st, prepared on the 30th, lies ahead", 1, QDateTime(QDate(2026, 4, 30), QTime(20, 0)),
       false},
      {"the 2nd, prepared on new year's eve, lies ahead", 2,
       QDateTime(QDate(2026, 12, 31), QTime(20, 0)), false},
      {"the 17th, seen on the 18th, was yesterday", 17,
       QDateTime(QDate(2026, 6, 18), QTime(10, 0)), true},
      {"the 31st, seen on the 1st, was yesterday", 31, QDateTime(QDate(2026, 6, 1), QTime(10, 0)),
       true},
      {"the 31st in April is no date, so not past", 31,
       QDateTime(QDate(2026, 5, 2), QTime(10, 0)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const hunt::HuntPlan plan{c.day, 15, 0, 0, 5, 60, 100};
    EXPECT_EQ(startIsPast(plan, c.now), c.past);
  }
}

protocol::ConfigFields fields(const QString& foxCount, const QString& runs = "100") {
  protocol::ConfigFields f;
  f.start = {{{17, "17"}, {15, "15"}, {30, "30"}, {0, "0"}}};
  f.texts = {"1", foxCount, "60", runs};
  return f;
}

TEST(HuntRows, PlanComesFromTheFieldsAsUebertragenChecksThem) {
  const auto plan = huntPlanFrom(fields("5"));
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan.value(), (hunt::HuntPlan{17, 15, 30, 0, 5, 60, 100}));

  const auto notANumber = huntPlanFrom(fields("5", "viele"));
  ASSERT_FALSE(notANumber);
  ASSERT_TRUE(notANumber.error().field);
  EXPECT_EQ(*notANumber.error().field,
            (protocol::TextError{protocol::TextError::Kind::NotInteger, "viele"}));

  // A start field whose text is not a number, as the spin edit reports it.
  protocol::ConfigFields letteredHour = fields("5");
  letteredHour.start[1] = {std::nullopt, "n"};
  const auto noHour = huntPlanFrom(letteredHour);
  ASSERT_FALSE(noHour);
  ASSERT_TRUE(noHour.error().field);
  EXPECT_EQ(*noHour.error().field,
            (protocol::TextError{protocol::TextError::Kind::NotInteger, "n"}));

  const auto tooMany = huntPlanFrom(fields("256"));
  ASSERT_FALSE(tooMany);
  ASSERT_TRUE(tooMany.error().field);
  EXPECT_EQ(tooMany.error().field->kind, protocol::TextError::Kind::OutOfRange);

  const auto none = huntPlanFrom(fields("0"));
  ASSERT_FALSE(none);
  EXPECT_FALSE(none.error().field);
}

TEST(HuntTableModel, ShowsOneRowPerFoxAndUpdatesOnlyTheRowThatChanged) {
  HuntTableModel model;
  model.setRecord(recordOf({State::Open, State::Open, State::Open}));
  ASSERT_EQ(model.rowCount(), 3);
  ASSERT_EQ(model.columnCount(), kHuntColumns);
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Uhr vorher");
  EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), "3");
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "offen");

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  FoxRow running = model.record().rows.at(1);
  running.state = State::Running;
  model.setRow(running);
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed.at(0).at(0).toModelIndex(), model.index(1, 0));
  EXPECT_EQ(changed.at(0).at(1).toModelIndex(), model.index(1, kHuntColumns - 1));
  EXPECT_EQ(model.data(model.index(1, 1), Qt::DisplayRole).toString(), "wird vorbereitet …");
  // A screen reader reads the same words as the screen shows.
  EXPECT_EQ(model.data(model.index(1, 1), Qt::AccessibleTextRole).toString(), "wird vorbereitet …");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), "offen");

  FoxRow stranger;
  stranger.fox = 9;  // no row of this hunt
  model.setRow(stranger);
  EXPECT_EQ(changed.size(), 1);
}

TEST(HuntExport, CsvHasAHeaderAndOneRowPerFoxWithTheTablesWords) {
  hunt::HuntRecord record = recordOf({State::Prepared, State::Failed});
  record.rows[0].lastRun = FoxRow::Run::Prepare;
  record.rows[0].clockBefore = clock::ClockOffset{clock::ClockOffset::Outcome::Found, -700, 10};
  record.rows[0].doneAt = QDateTime(QDate(2026, 12, 17), QTime(14, 3, 5));
  record.rows[1].lastRun = FoxRow::Run::Prepare;
  record.rows[1].failedStep = FoxRow::Step::Configuration;
  record.rows[1].configuration =
      session::ConfigurationCheck{session::ConfigurationCheck::Outcome::Compared,
                                  {1, 15, 0, 0, 2, 2, 60, 100},
                                  {"1", "15", "0", "0", "2", "2", "90;x", "100"},
                                  {session::ConfigurationField::TransmitTime}};
  EXPECT_EQ(huntCsv(record).toStdString(),
            "Fuchs;Zustand;Uhr vorher;Uhr danach;Konfiguration;Zeit\r\n"
            "1;vorbereitet;−0,7 s;;;14:03:05\r\n"
            "2;Fehler;;;\"Sendezeit 90;x statt 60\";\r\n");
}

TEST(HuntExport, FormatFollowsTheSuffixElseTheChosenFilter) {
  const QString pdf = "PDF-Dokument (*.pdf)";
  const QString csv = "CSV-Tabelle (*.csv)";
  EXPECT_EQ(huntExportFormat("/tmp/jagd.csv", pdf), HuntExportFormat::Csv);
  EXPECT_EQ(huntExportFormat("/tmp/jagd.PDF", csv), HuntExportFormat::Pdf);
  EXPECT_EQ(huntExportFormat("/tmp/jagd", csv), HuntExportFormat::Csv);
  EXPECT_EQ(huntExportFormat("/tmp/jagd", pdf), HuntExportFormat::Pdf);
  EXPECT_EQ(withExportSuffix("/tmp/jagd", HuntExportFormat::Csv), "/tmp/jagd.csv");
  EXPECT_EQ(withExportSuffix("/tmp/jagd.pdf", HuntExportFormat::Pdf), "/tmp/jagd.pdf");
}

}  // namespace
}  // namespace tamrelo::ui
