// The hunt window's decisions and its table's model, fed with made-up records: which fox
// comes next, when the start is past, which fields make a hunt, and what the table and
// the CSV export show for a record.
#include "ui/windows/hunt_rows.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTranslator>
#include <string>
#include <vector>

#include "hunt/run_history.h"
#include "recording_paint_device.h"
#include "ui/texts/hunt_text.h"
#include "ui/windows/column_widths.h"
#include "ui/windows/hunt_export.h"
#include "ui/windows/hunt_table_model.h"
#include "recording_paint_device.h"
#include "ui/look/window_font.h"

namespace tamrelo::ui {
namespace {

using hunt::FoxRow;
using State = FoxRow::State;

// Sets the rows directly and leaves the list of runs empty, so a test that needs runs adds them
// itself. Fox numbers count from 1 while the states count from 0: {Prepared, Open} gives fox 1
// prepared and fox 2 open. The plan's fox count follows the number of states, and an empty list
// makes a hunt without rows.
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

// The second argument is a fox number, with 0 for no fox yet. The search begins at the row below
// it, wraps to the top and comes to that fox itself last. With {P, F, P} after fox 2, fox 3 is
// done, fox 1 is done, and so fox 2 is the answer again. Prepared and checked rows are passed
// over. Nothing left to do is an empty optional, not 0.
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

// Preparing a done row again would replace a result the organiser already has, so those two states
// ask. They are the same two that foxesDone counts below; a new state has to be placed in both.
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

// The comparison is strict: a start in the very second of now is not past yet, one a second
// earlier is. A fixed now in the middle of a month keeps the neighbouring days 16 and 18 in the
// same month, so month ends play no part here.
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
    // The values are day, hour, minute, second, number of foxes, seconds each fox sends, and runs.
    const hunt::HuntPlan plan{c.day, c.hour, c.minute, c.second, 5, 60, 100};
    EXPECT_EQ(startIsPast(hunt::huntStart(plan, now), now), c.past);
  }
}

// A plan holds a day but no month, so huntStart has to pick one. On 30 April the 1st of May is a
// day ahead and the 1st of April 29 days back, so May wins. On 1 June at 10:00 the 31st of May at
// 15:00 is 19 hours back and therefore past. On 29 April the day falls in April, which has no
// 31st: that start is no date at all, and startIsPast has to answer false for it.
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
       QDateTime(QDate(2026, 4, 29), QTime(10, 0)), false},
      {"the 31st, seen on the 2nd of May, is May's, ahead", 31,
       QDateTime(QDate(2026, 5, 2), QTime(10, 0)), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const hunt::HuntPlan plan{c.day, 15, 0, 0, 5, 60, 100};
    EXPECT_EQ(startIsPast(hunt::huntStart(plan, c.now), c.now), c.past);
  }
}

// A start field pairs the number read with the text typed, in the order day, hour, minute, second.
// The other fields are plain text, so a test can pass words or numbers out of range. The first of
// the texts, "1", has no counterpart in the plan.
protocol::ConfigFields fields(const QString& foxCount, const QString& runs = "100") {
  protocol::ConfigFields f;
  f.start = {{{17, "17"}, {15, "15"}, {30, "30"}, {0, "0"}}};
  f.texts = {"1", foxCount, "60", runs};
  return f;
}

// A refusal comes in two forms. Text that is no number or is out of range gives an error that
// carries the field's TextError; values that can be read but make no hunt give an error with no
// field set. A caller has to check for the field before using it.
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
  // The number is missing but the text is kept, so the message can quote what was typed. If the
  // missing hour were taken as 0, a hunt at midnight would come out instead of an error.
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

  // "0" is a readable number, so no text error fits; a hunt without foxes is refused all the same.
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

  // The spy starts after setRecord, so it counts just what setRow reports.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // setRow takes a whole row and finds its place by the fox number: fox 2 is model row 1. The
  // signal's two indexes are the first and last cell of that row, so a view repaints one row and
  // the selection and the other rows stay as they are.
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

  // A fox number outside the hunt has to be ignored: no row is added and no signal sent, so the
  // count stays at 1.
  FoxRow stranger;
  stranger.fox = 9;  // no row of this hunt
  model.setRow(stranger);
  EXPECT_EQ(changed.size(), 1);
}

// The export separates with semicolons, ends its lines with CR LF and writes decimal commas. The
// word columns round to tenths and carry a unit and a typographic minus; the number columns give
// seconds to three places with a plain hyphen, so that a spreadsheet can calculate with them. -700
// ms is thus "−0,7 s" and "-0,700", and 2345.6 ms is "+2,3 s" and "2,346". An unknown rate is a
// dash among the words and an empty cell among the numbers.
TEST(HuntExport, CsvHasTheHuntsValuesThenOneRowPerFoxWithTheTablesWordsAndPlainNumbers) {
  hunt::HuntRecord record = recordOf({State::Prepared, State::Failed, State::Checked});
  // Three foxes of 60 s, 100 times round, take 18,000 s, which puts the end at 20:00:05.
  record.plan = {17, 15, 0, 5, 3, 60, 100};
  record.begunAt = QDateTime(QDate(2026, 12, 16), QTime(19, 30, 0));
  record.rows[0].lastRun = FoxRow::Run::Prepare;
  record.rows[0].clockBefore = clock::ClockOffset{clock::ClockOffset::Outcome::Found, -700, 10};
  record.rows[0].clockSetCheck = session::ClockCheck{session::ClockCheck::Outcome::Compared, 0};
  record.rows[0].doneAt = QDateTime(QDate(2026, 12, 17), QTime(14, 3, 5));
  record.rows[1].lastRun = FoxRow::Run::Prepare;
  record.rows[1].failedStep = FoxRow::Step::Configuration;
  // The values wanted come first, then the texts read back, then the fields that differ; the cell
  // names just those. The text "90;x" contains the separator, so the whole cell has to be quoted
  // or the row would gain a column.
  record.rows[1].configuration =
      session::ConfigurationCheck{session::ConfigurationCheck::Outcome::Compared,
                                  {1, 15, 0, 0, 2, 2, 60, 100},
                                  {"1", "15", "0", "0", "2", "2", "90;x", "100"},
                                  {session::ConfigurationField::TransmitTime}};
  record.rows[2].lastRun = FoxRow::Run::Check;
  record.rows[2].clockBefore = clock::ClockOffset{clock::ClockOffset::Outcome::Found, 2345.6, 10};
  record.rows[2].clockNow = clock::ClockOffset{clock::ClockOffset::Outcome::Found, 412.4, 10};
  // Fox 1's clock set at noon (2 ms behind, as a set leaves it) and found 214 ms ahead
  // two hours later: 30 ppm, 2,592 s a day; at the end, six hours and five seconds after
  // that check, 862 ms ahead.
  hunt::FoxRunRecord set;
  set.fox = 1;
  set.clockSetAt = QDateTime(QDate(2026, 12, 17), QTime(12, 0, 0));
  set.clockSetCheck = session::ClockCheck{session::ClockCheck::Outcome::Compared, 0};
  hunt::FoxRunRecord checked;
  checked.fox = 1;
  checked.kind = FoxRow::Run::Check;
  // From 2 ms behind to 214 ms ahead is 216 ms in 7,200 s, or 30 ppm; over 86,400 s that makes
  // 2.592 s. The 21,605 s from this check to the end add 648 ms to the 214, giving 862 ms.
  checked.clockNow = clock::ClockOffset{clock::ClockOffset::Outcome::Found, 214, 5};
  checked.clockNowAt = QDateTime(QDate(2026, 12, 17), QTime(14, 0, 0));
  // The rows are not laid out anew from these runs, so the values set by hand above stay. Rate and
  // offset at the end come from the runs, which is why foxes 2 and 3, having none, show dashes.
  record.runs = {set, checked};
  // Written the evening before: the 17th lies ahead, the hunt ends 5 h after its start.
  EXPECT_EQ(huntCsv(record, QDateTime(QDate(2026, 12, 16), QTime(20, 0, 0))).toStdString(),
            "Starttag;17\r\n"
            "Startzeit;15:00:05\r\n"
            "Füchse;3\r\n"
            "Sendezeit (s);60\r\n"
            "Durchläufe;100\r\n"
            "Protokoll angelegt;16.12.2026 19:30:00\r\n"
            "Start;17.12.2026 15:00:05\r\n"
            "Ende;17.12.2026 20:00:05\r\n"
            "Toleranz am Ende (s);0,5\r\n"
            "\r\n"
            "Fuchs;Zustand;Uhr vorher;Uhr danach;Konfiguration;Zeit;Uhr vorher (s);Uhr danach (s);"
            "Gang;Am Ende;Gang (s/Tag);Am Ende (s)\r\n"
            "1;vorbereitet;−0,7 s;geprüft;;17.12.2026 14:03:05;-0,700;0;+2,6 s/Tag;+0,9 s;2,592;0,862\r\n"
            "2;Fehler;;;\"Sendezeit 90;x statt 60\";;;;–;–;;\r\n"
            "3;geprüft;+2,3 s;geprüft;;;2,346;0,412;–;–;;\r\n");
}

// What is missing is shared out by each column's room above its least. For {10, 40, 60} in 80, 30
// are missing and the rooms are 0, 20 and 40, so the columns give 0, 10 and 20. If even the least
// widths do not fit, they no longer count and every column shrinks by the same factor: three
// columns of 40 in 60 become 20 each, although two of them have a least of 40.
TEST(HuntExport, ColumnsAreAsWideAsTheirWordsAndTheConfigurationTakesTheRest) {
  const struct {
    const char* name;
    std::vector<double> natural;
    std::vector<double> least;
    double width;
    std::vector<double> widths;
  } cases[] = {
      {"room to spare goes to the stretching column", {10, 20, 30}, {10, 20, 30}, 100,
       {10, 20, 70}},
      {"just fits", {10, 20, 30}, {10, 10, 10}, 60, {10, 20, 30}},
      {"the stretching column alone gives way", {10, 20, 60}, {10, 20, 15}, 60, {10, 20, 30}},
      {"down to its least", {10, 15, 60}, {10, 15, 15}, 40, {10, 15, 15}},
      {"each gives in proportion to its room beyond its least", {10, 40, 60}, {10, 20, 20}, 80,
       {10, 30, 40}},
      {"a least wider than the column counts as none", {10, 40}, {30, 20}, 40, {10, 30}},
      // Narrower still, every column gives in proportion.
      {"everything narrowed", {40, 40, 40}, {40, 40, 15}, 60, {20, 20, 20}},
      {"no room to give", {40, 40, 40}, {40, 40, 40}, 60, {20, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last argument is the index of the stretching column, here the last one.
    EXPECT_EQ(fitColumnWidths(c.natural, c.least, c.width, c.least.size() - 1), c.widths);
  }
}

// A window's columns are whole pixels that fill its table to the pixel: one more, and a
// scroll bar or a cut column; one fewer, a gap.
TEST(HuntExport, WholePixelColumnsAddUpToTheTableAndEachEdgeIsTheNearest) {
  const struct {
    const char* name;
    std::vector<double> widths;
    std::vector<int> whole;
  } cases[] = {
      {"whole already", {40, 60, 100}, {40, 60, 100}},
      {"thirds", {100.0 / 3, 100.0 / 3, 100.0 / 3}, {33, 34, 33}},
      {"halves do not add up a pixel too many", {10.5, 10.5, 10.5, 10.5}, {11, 10, 11, 10}},
      {"narrowed in proportion", {20.4, 20.4, 20.4, 20.4, 20.4}, {20, 21, 20, 21, 20}},
  };
  // Rounding the running sums instead of each width keeps the total. Four columns of 10.5 have
  // their edges at 10.5, 21, 31.5 and 42, rounded 11, 21, 32 and 42, so the widths are 11, 10, 11
  // and 10. Rounded singly they would be 11 each and take 44 pixels where there are 42.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wholePixelWidths(c.widths), c.whole);
  }
}

TEST(HuntExport, NoTitleOfThePagesTableIsCutInEitherLanguage) {
  const hunt::HuntRecord record = recordOf({State::Prepared, State::Open});
  QImage page(600, 800, QImage::Format_RGB32);
  QPainter painter(&page);
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
  for (const bool inEnglish : {false, true}) {
    SCOPED_TRACE(inEnglish ? "English" : "German");
    // Installed for the second pass and removed after the loop: the translator belongs to the
    // whole application, and left in place it would turn the texts of later tests English.
    if (inEnglish) QCoreApplication::installTranslator(&english);
    const std::vector<double> widths = huntTableWidths(painter, record, std::nullopt, page.width());
    QFont font = painter.font();
    font.setPointSizeF(kHuntTablePt);
    // Measured for the same image the widths were computed for, since a size in points gives
    // different pixels on devices of different resolution. The metrics keep the font as it is now,
    // so turning it bold below does not alter them.
    const QFontMetricsF plain(font, &page);
    font.setBold(true);
    const QFontMetricsF bold(font, &page);
    ASSERT_EQ(widths.size(), static_cast<std::size_t>(kHuntColumns));
    for (int c = 0; c < kHuntColumns; ++c) {
      const QString title = huntColumnTitle(static_cast<HuntColumn>(c));
      SCOPED_TRACE(title.toStdString());
      // The title and half a character of padding on either side.
      EXPECT_GE(widths.at(static_cast<std::size_t>(c)),
                bold.horizontalAdvance(title) + plain.averageCharWidth());
    }
  }
  QCoreApplication::removeTranslator(&english);
}

// The page is written in the windows' sans face, whatever face the device starts with
// (under wine a serif).
TEST(HuntExport, ThePageIsInTheWindowsFace) {
  const hunt::HuntRecord record = recordOf({State::Prepared, State::Failed, State::Open});
  test::RecordingPaintDevice page(600, 1600);
  QPainter painter(&page);
  // A serif face to begin with makes the test fail if any text is drawn with the font the painter
  // came with.
  painter.setFont(QFont(QStringLiteral("DejaVu Serif")));
  paintHuntRecord(painter, QSizeF(600, 1600), record, {}, [] { return false; });
  painter.end();
  // Without a recorded text the loop below would check nothing and pass.
  ASSERT_FALSE(page.faces().isEmpty());
  for (qsizetype i = 0; i < page.faces().size(); ++i) {
    // The recorder keeps one face for each text, at the same index. QFontInfo gives the family
    // really used, which may differ from the one asked for when that is not installed.
    EXPECT_EQ(page.faces().at(i), QFontInfo(windowFont(11)).family()) << page.texts().at(i).toStdString();
  }
}

TEST(HuntExport, AFailedRowStandsOutOnThePage) {
  hunt::HuntRecord record = recordOf({State::Prepared, State::Failed, State::Open});
  record.rows[1].lastRun = FoxRow::Run::Prepare;
  record.rows[1].failedStep = FoxRow::Step::ClockBefore;
  record.rows[1].clockBefore = clock::ClockOffset{};
  QImage page(600, 800, QImage::Format_RGB32);
  // A new QImage holds undefined pixels; the white rows can be told from the tinted one only on a
  // filled page.
  page.fill(Qt::white);
  QPainter painter(&page);
  const std::vector<QRectF> rows =
      paintHuntRecord(painter, QSizeF(page.size()), record, {}, [] { return false; });
  // Painting has to be finished before pixels are read. The rectangles returned are in the
  // painter's coordinates, which for this image are its pixels.
  painter.end();
  ASSERT_EQ(rows.size(), 3u);
  const auto tint = [&](const QRectF& row) {
    // Right of the row's middle, beyond the cells' words: the row's own background.
    return page.pixelColor(QPoint(static_cast<int>(row.right()) - 2, static_cast<int>(row.center().y())));
  };
  EXPECT_EQ(tint(rows[0]), QColor(Qt::white));
  EXPECT_NE(tint(rows[1]), QColor(Qt::white));
  EXPECT_GT(tint(rows[1]).red(), tint(rows[1]).blue()) << "reddish";
  EXPECT_EQ(tint(rows[2]), QColor(Qt::white));
}

// However many runs a record holds, each page of it says its number and how many there
// are, and no page holds only the closing line.
TEST(HuntExport, EveryPageSaysItsNumberAndNoneHoldsTheClosingLineAlone) {
  const QString closing = "Geschrieben 03.05.2024 09:05:07 von Tamrelo 0.1.0";
  const HuntExportStamp stamp{QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)), "0.1.0"};
  int mostPages = 0;
  // Going through each count moves the end of the content down the page little by little, so the
  // counts at which the closing line just fails to fit are met too.
  for (int runs = 0; runs <= 80; ++runs) {
    SCOPED_TRACE(runs);
    hunt::HuntRecord record = recordOf({State::Open, State::Open, State::Open});
    record.begunAt = stamp.writtenAt.addDays(-1);
    for (int i = 0; i < runs; ++i) {
      hunt::FoxRunRecord run;
      run.fox = i % 3 + 1;
      run.kind = FoxRow::Run::Check;
      run.state = State::Checked;
      run.startedAt = record.begunAt.addSecs(60 * i);
      run.endedAt = run.startedAt->addSecs(5);
      record.runs.push_back(run);
    }
    // Brings the rows in step with the runs just added; until then they still say open.
    hunt::layOutRows(record);
    // A5 at 72 dpi: a point a pixel.
    test::RecordingPaintDevice page(420, 595, 72);
    QPainter painter(&page);
    // Holds the index of the first text on each page, and at the end the total as a closing bound.
    // With 40 texts on one page and 25 on the next it is {0, 40, 65}, which makes two pages. The
    // callback runs between two pages, so a page's number has to be painted before it is called to
    // count for that page.
    std::vector<qsizetype> pageStarts{0};
    paintHuntRecord(painter, QSizeF(420, 595), record, stamp, [&] {
      pageStarts.push_back(page.texts().size());
      return true;
    });
    painter.end();
    pageStarts.push_back(page.texts().size());
    const int pages = static_cast<int>(pageStarts.size()) - 1;
    mostPages = std::max(mostPages, pages);
    EXPECT_EQ(page.texts().count(closing), 1);
    for (int p = 0; p < pages; ++p) {
      SCOPED_TRACE(p + 1);
      const QStringList onPage = page.texts().mid(pageStarts.at(p), pageStarts.at(p + 1) - pageStarts.at(p));
      // The first page already names the total, so the number of pages has to be known before
      // painting gets to the last one.
      EXPECT_EQ(onPage.count(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages)), 1)
          << onPage.join('\n').toStdString();
      QStringList rest = onPage;
      rest.removeAll(closing);
      rest.removeAll(QStringLiteral("Seite %1 von %2").arg(p + 1).arg(pages));
      EXPECT_FALSE(rest.isEmpty()) << "a page with nothing but the closing line";
    }
  }
  // Guards the test itself: if the records stayed on one page, the checks on page breaks would
  // prove nothing.
  EXPECT_GE(mostPages, 3) << "the runs reach a third page";
}

// A cut-off run does not take back what an earlier one achieved: fox 1 stays prepared, and its
// time is still the 14:03:05 at which that run ended. The interruption is added in brackets. The
// tip lists the runs in the record's order with date and start time; a fox without runs has just
// its state there.
TEST(HuntTableModel, TheStateSaysARunWasCutOffAndItsTipListsEveryRun) {
  hunt::HuntRecord record;
  record.plan.foxCount = 2;
  hunt::FoxRunRecord prepared;
  prepared.fox = 1;
  prepared.state = State::Prepared;
  prepared.startedAt = QDateTime(QDate(2026, 12, 17), QTime(14, 3, 0));
  prepared.endedAt = QDateTime(QDate(2026, 12, 17), QTime(14, 3, 5));
  hunt::FoxRunRecord check;
  check.fox = 1;
  check.kind = FoxRow::Run::Check;
  // A run that was cut off has a start but no end, so nothing may rely on endedAt being set.
  check.interrupted = true;
  check.startedAt = QDateTime(QDate(2026, 12, 18), QTime(7, 30, 0));
  record.runs = {prepared, check};
  hunt::layOutRows(record);
  HuntTableModel model;
  model.setRecord(record);
  EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(),
            "vorbereitet (Prüfen unterbrochen)");
  EXPECT_EQ(model.data(model.index(0, 5), Qt::DisplayRole).toString(), "14:03:05");
  EXPECT_EQ(model.data(model.index(0, 1), Qt::ToolTipRole).toString(),
            "17.12.2026 14:03:00 Vorbereiten: vorbereitet\n"
            "18.12.2026 07:30:00 Prüfen: unterbrochen");
  EXPECT_EQ(model.data(model.index(1, 1), Qt::ToolTipRole).toString(), "offen");
}

// Failed and running foxes do not count as done, so a hunt with nothing but those is replaced
// without a question.
TEST(HuntRows, NeueJagdAsksOnceAFoxIsDone) {
  const struct {
    const char* name;
    std::vector<State> states;
    int done;
  } cases[] = {
      {"nothing done", {State::Open, State::Failed, State::Running}, 0},
      {"one prepared", {State::Open, State::Prepared, State::Open}, 1},
      {"prepared and checked", {State::Checked, State::Prepared, State::Failed}, 2},
      {"no foxes", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(foxesDone(recordOf(c.states)), c.done);
    EXPECT_EQ(askBeforeNewHunt(recordOf(c.states)), c.done > 0);
  }
}

// A suffix typed into the name outweighs the filter, in capitals too: "jagd.PDF" is a PDF even
// under the CSV filter. The filter decides when the name has no suffix, and withExportSuffix then
// adds the missing one without doubling one already there.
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
