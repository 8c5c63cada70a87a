/*
 * Checks the German texts about a hunt's record: the runs of each fox, the state cell, the
 * problems of record files, and the questions and lists around them. Most tests build records in
 * memory and compare whole strings, so a changed word, dash or line break fails. No file is read;
 * the paths are made up, and shown() or a local string adapts them to the platform. Times are
 * built as local time because the texts show local time, which keeps the results the same in every
 * time zone.
 */
#include "ui/texts/hunt_record_text.h"

#include <gtest/gtest.h>

#include "hunt/hunt_record_file.h"
#include "link/platform.h"
#include "ui/texts/hunt_text.h"

#include <string>

namespace tamrelo::ui {
namespace {

// A path of the tables below as the texts show it on this platform: with "\" on
// Windows (PathsAreShownInThePlatformsForm below tests that).
std::string shown(const char* path) {
  // Only the path goes through this, not the whole expected sentence, so a slash in the words
  // themselves would stay as it is.
  return link::kThisPlatform == link::Platform::Windows
             ? QString::fromUtf8(path).replace(u'/', u'\\').toStdString()
             : std::string(path);
}

using hunt::FoxRow;
using hunt::FoxRunRecord;
using State = FoxRow::State;
using Kind = FoxRow::Run;

// The fields that every run needs. Times of ending, offsets and interruption are set by the tests
// that look at them.
FoxRunRecord run(int fox, Kind kind, State state, std::optional<QDateTime> startedAt) {
  FoxRunRecord r;
  r.fox = fox;
  r.kind = kind;
  r.state = state;
  r.startedAt = startedAt;
  return r;
}

// Local time; the tests add seconds to it, so 3600 reads as 08:30:00 and 5400 as 09:00:00.
const QDateTime kMorning(QDate(2026, 12, 17), QTime(7, 30, 0));

// The fox's lines keep the order of the list and skip the runs of others. The words depend on kind
// and state together: State::Checked reads "geprüft" after a check but "gestellt" after setting
// the clock.
TEST(HuntRecordText, EachRunOfAFoxOnALineWithItsDateAndWhatBecameOfIt) {
  // The state is still Running, as the cut left it. The interrupted flag turns "läuft …" into
  // "unterbrochen"; the last run in the list has the same kind and state without the flag.
  FoxRunRecord cutOff = run(2, Kind::Check, State::Running, kMorning.addSecs(3600));
  cutOff.interrupted = true;
  FoxRunRecord carriedOver = run(2, Kind::Prepare, State::Failed, std::nullopt);
  // Without a start, the line falls back on the time of ending, here a day earlier: 16.12.2026
  // 07:30:00.
  carriedOver.endedAt = kMorning.addDays(-1);
  const std::vector<FoxRunRecord> runs = {
      carriedOver,
      run(2, Kind::Prepare, State::Prepared, kMorning),
      run(1, Kind::Prepare, State::Prepared, kMorning),  // another fox's
      cutOff,
      run(2, Kind::SetClock, State::Checked, kMorning.addSecs(5400)),
      run(2, Kind::SetClock, State::Failed, kMorning.addSecs(6000)),
      run(2, Kind::Check, State::Running, kMorning.addSecs(7200)),
  };
  EXPECT_EQ(foxRunsText(2, runs).toStdString(),
            "16.12.2026 07:30:00 Vorbereiten: Fehler\n"
            "17.12.2026 07:30:00 Vorbereiten: vorbereitet\n"
            "17.12.2026 08:30:00 Prüfen: unterbrochen\n"
            "17.12.2026 09:00:00 Uhr stellen: gestellt\n"
            "17.12.2026 09:10:00 Uhr stellen: Fehler\n"
            "17.12.2026 09:30:00 Prüfen: läuft …");
  // A fox without runs gives an empty string, not a dash or a heading.
  EXPECT_EQ(foxRunsText(3, runs), QString());
}

// The longer form for paper. Each run has its span, then its offsets with the moment they were
// measured, then the setting of the clock, parted by "·".
TEST(HuntRecordText, OnPaperEachRunHasItsTimesTheOffsetsFoundAndWhenItsClockWasSet) {
  FoxRunRecord prepared = run(1, Kind::Prepare, State::Prepared, kMorning);
  prepared.endedAt = kMorning.addSecs(6);
  // Milliseconds: 2340 is written as +2,3 s, and -120 below as −0,1 s. The third value does not
  // appear in the text.
  prepared.clockBefore = hunt::ClockOffset{hunt::ClockOffset::Outcome::Found, 2340, 8};
  prepared.clockBeforeAt = kMorning.addSecs(2);
  // The moment of setting keeps its milliseconds in the text, 07:30:04,003, while the other times
  // stop at the second.
  prepared.clockSetAt = kMorning.addMSecs(4003);
  FoxRunRecord checked = run(1, Kind::Check, State::Checked, kMorning.addSecs(3600));
  checked.endedAt = kMorning.addSecs(3603);
  checked.clockNow = hunt::ClockOffset{hunt::ClockOffset::Outcome::Found, -120, 6};
  checked.clockNowAt = kMorning.addSecs(3602);
  // A check that found no clock says no offset.
  FoxRunRecord silent = run(1, Kind::Check, State::Failed, kMorning.addSecs(7200));
  // The optional has a value here, but not one with the outcome Found, so its presence alone must
  // not bring an offset into the line. With no end set either, the start stands alone, without a
  // dash.
  silent.clockNow = hunt::ClockOffset{};
  EXPECT_EQ(foxRunsDetailText(1, {prepared, checked, silent}).toStdString(),
            "17.12.2026 07:30:00–07:30:06 Vorbereiten: vorbereitet · Uhr vorher +2,3 s um "
            "07:30:02 · gestellt um 07:30:04,003\n"
            "17.12.2026 08:30:00–08:30:03 Prüfen: geprüft · Uhr −0,1 s um 08:30:02\n"
            "17.12.2026 09:30:00 Prüfen: Fehler");
}

// The state and the cut-off run are two separate facts: the cell shows the state the fox still has
// and adds the interrupted run in brackets. So a check cut off after a prepare leaves
// "vorbereitet", not "geprüft".
TEST(HuntRecordText, TheStateCellNamesARunCutOffBesideTheStateItLeft) {
  const struct {
    const char* name;
    State state;
    std::optional<Kind> cutOff;
    const char* text;
  } cases[] = {
      {"prepared", State::Prepared, std::nullopt, "vorbereitet"},
      {"check cut off after a prepare", State::Prepared, Kind::Check,
       "vorbereitet (Prüfen unterbrochen)"},
      {"prepare cut off after a check", State::Checked, Kind::Prepare,
       "geprüft (Vorbereiten unterbrochen)"},
      {"first prepare cut off", State::Open, Kind::Prepare, "offen (Vorbereiten unterbrochen)"},
      {"clock set cut off after a prepare", State::Prepared, Kind::SetClock,
       "vorbereitet (Uhr stellen unterbrochen)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FoxRow row;
    row.state = c.state;
    row.interruptedRun = c.cutOff;
    EXPECT_EQ(huntCellText(row, HuntColumn::State, 5).toStdString(), c.text);
  }
}

// The flag says whether another hunt was opened in place of the unreadable ones. If so, the text
// names the last begun hunt that can be read; if not, it announces a new hunt in a new file.
TEST(HuntRecordText, UnreadableFilesAreSaidWithWhatHappensInstead) {
  const hunt::RecordProblem noJson = hunt::systemProblem("no JSON");
  const std::vector<hunt::Hunt::Loaded::Unreadable> one = {{"/h/hunt-1.json", noJson}};
  // One file and no other hunt opened is the one case here that uses the sentence for a single
  // record; with the flag set, even one file gets the list.
  EXPECT_EQ(unreadableRecordsText(one, false), unreadableRecordText("/h/hunt-1.json", noJson));
  EXPECT_EQ(unreadableRecordsText(one, true).toStdString(),
            "Diese Protokolle sind nicht lesbar:\n" + shown("/h/hunt-1.json") +
                ": no JSON\n\nSie werden "
                "übergangen; geöffnet ist die zuletzt begonnene Jagd, die sich lesen lässt. "
                "Die Dateien bleiben, wie sie sind.");
  hunt::RecordProblem format;
  format.kind = hunt::RecordProblem::Kind::NotAHuntRecord;
  format.where = "format";
  const std::vector<hunt::Hunt::Loaded::Unreadable> two = {{"/h/a.json", noJson},
                                                            {"/h/b.json", format}};
  // Each file has a line with its own reason, and the two reasons are of different kinds: the
  // system's words for the first, a problem with its place for the second.
  EXPECT_EQ(unreadableRecordsText(two, false).toStdString(),
            "Diese Protokolle sind nicht lesbar:\n" + shown("/h/a.json") + ": no JSON\n" +
                shown("/h/b.json") +
                ": format: kein Protokoll einer Fuchsjagd\n\nEine neue Jagd beginnt in einer "
                "neuen Datei; die Dateien bleiben, wie sie sind.");
}

// What is wrong with a record file, in the interface's words (German here; Qt's own
// words for what JSON lacks are Qt's, English while no translation of Qt's is loaded).
TEST(HuntRecordText, EachProblemOfARecordFileHasItsSentence) {
  using Problem = hunt::RecordProblem::Kind;
  // Sets what most problems need; those that also carry limits or counts have them filled in one
  // by one below.
  const auto problem = [](Problem kind, const char* where, const char* value = "") {
    hunt::RecordProblem p;
    p.kind = kind;
    p.where = QString::fromUtf8(where);
    p.value = QString::fromUtf8(value);
    return p;
  };
  hunt::RecordProblem noJson = problem(Problem::NoJson, "");
  // The byte at which the parser stopped, which the text gives as "ab Byte 57".
  noJson.count = 57;
  noJson.jsonError = QJsonParseError::UnterminatedObject;
  // The value and its limits are text, so the sentence quotes 1e+30 instead of a converted number.
  hunt::RecordProblem outside = problem(Problem::OutsideRange, "plan.foxCount", "1e+30");
  outside.least = "1";
  outside.most = "255";
  hunt::RecordProblem count = problem(Problem::WrongCount, "runs[0].configuration.sent");
  count.count = 7;
  count.expected = 8;
  // Uses the same two numbers as the wrong count above, but here they are foxes: found 3, expected
  // 2.
  hunt::RecordProblem order = problem(Problem::FoxOutOfOrder, "rows[1].fox");
  order.count = 3;
  order.expected = 2;
  // Where a place in the file is known it comes first, followed by a colon; with an empty place
  // the sentence stands without a prefix. The expected text is a std::string because one row is
  // put together with shown() at run time.
  const struct {
    hunt::RecordProblem problem;
    std::string says;
  } rows[] = {
      {hunt::systemProblem("Zugriff verweigert"), "Zugriff verweigert"},
      {problem(Problem::FolderNotMade, "/h/hunts"),
       "Der Ordner " + shown("/h/hunts") + " lässt sich nicht anlegen"},
      {noJson, "kein JSON ab Byte 57: unterminated object"},
      {problem(Problem::NoJsonObject, ""), "kein JSON-Objekt"},
      {problem(Problem::NotAHuntRecord, "format"), "format: kein Protokoll einer Fuchsjagd"},
      {problem(Problem::NoObject, "plan"), "plan: kein Objekt"},
      {problem(Problem::NoList, "runs"), "runs: keine Liste"},
      {problem(Problem::NoNumber, "plan.runs"), "plan.runs: keine Zahl"},
      {problem(Problem::NoText, "runs[0].configuration.held[2]"),
       "runs[0].configuration.held[2]: kein Text"},
      {problem(Problem::NeitherTrueNorFalse, "runs[4].interrupted"),
       "runs[4].interrupted: weder true noch false"},
      {problem(Problem::NoDateAndTime, "begunAt", "\"soon\""), "begunAt: kein Datum mit Uhrzeit: \"soon\""},
      {problem(Problem::NoDate, "runs[4].clockNow.dayOff.dueDate", "\"the 1st\""),
       "runs[4].clockNow.dayOff.dueDate: kein Datum: \"the 1st\""},
      {problem(Problem::UnknownValue, "runs[0].state", "\"fried\""),
       "runs[0].state: unbekannter Wert \"fried\""},
      {outside, "plan.foxCount: 1e+30 liegt außerhalb von 1 bis 255"},
      {problem(Problem::NoWholeNumber, "plan.endToleranceMs", "800.5"),
       "plan.endToleranceMs: keine ganze Zahl: 800.5"},
      {count, "runs[0].configuration.sent: 7 Einträge statt 8"},
      {problem(Problem::NoneIsNoRun, "runs[0].kind"), "runs[0].kind: „none“ ist kein Schritt"},
      {problem(Problem::RunNeverOpen, "runs[0].state"), "runs[0].state: ein Schritt ist nie „open“"},
      {order, "rows[1].fox: Fuchs 3 statt 2"},
      {problem(Problem::StepRunning, ""), "ein Schritt läuft noch"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(recordProblemText(row.problem).toStdString(), row.says);
  }
}

// Qt writes a path with "/" on every platform; a user on Windows reads "\".
TEST(HuntRecordText, PathsAreShownInThePlatformsForm) {
  const QString path = QStringLiteral("C:/Users/fuchs/hunts/hunt-1.json");
  // Hides the function of the same name within this test; both forms are written out here, so the
  // test does not rest on that helper.
  const QString shown = link::kThisPlatform == link::Platform::Windows
                            ? QStringLiteral(R"(C:\Users\fuchs\hunts\hunt-1.json)")
                            : path;
  const hunt::RecordProblem denied = hunt::systemProblem("denied");
  // The same path twice, since with a single file a different sentence could be chosen.
  const std::vector<hunt::Hunt::Loaded::Unreadable> two = {{path, denied}, {path, denied}};
  const struct {
    const char* name;
    QString text;
  } texts[] = {
      {"unreadable record", unreadableRecordText(path, denied)},
      {"unreadable records", unreadableRecordsText(two, true)},
      {"record not opened", openRecordFailedText(path, denied)},
      {"record not written", recordWriteFailedText(path, denied)},
      {"export not written", exportFailedText(path, "denied")},
  };
  for (const auto& t : texts) {
    EXPECT_TRUE(t.text.contains(shown)) << t.name << ": " << t.text.toStdString();
    // Off Windows the two forms are equal and "/" is right, so only the search for leftover
    // slashes is skipped. On Windows it covers the whole text, including the words around the
    // path.
    if (shown != path) {
      EXPECT_FALSE(t.text.contains(u'/')) << t.name << ": " << t.text.toStdString();
    }
  }
  EXPECT_EQ(exportFailedText(path, "denied"), shown + QStringLiteral(" ließ sich nicht speichern: denied"));
}

// Short texts around the list of hunts. Fox counts are passed as done first, then total: 3 and 5
// give "3 von 5".
TEST(HuntRecordText, NewHuntQuestionAndTheListOfHunts) {
  EXPECT_EQ(newHuntQuestion(3, 5).toStdString(),
            "3 von 5 Füchsen dieser Jagd sind schon fertig. Eine neue Jagd beginnen? Diese bleibt "
            "gespeichert und lässt sich mit „Jagd öffnen …“ wieder öffnen.");
  // The first four values are day, hour, minute and second; the remaining three leave no trace in
  // this text.
  EXPECT_EQ(huntStartText({17, 9, 5, 0, 5, 60, 100}).toStdString(), "Tag 17, 09:05:00");
  EXPECT_EQ(foxesDoneText(2, 5).toStdString(), "2 von 5 fertig");
  // A moment of the record (UTC) is said in local time.
  const QDateTime local(QDate(2026, 12, 17), QTime(14, 3, 5));
  // Converted to UTC and back by the text, so 14:03:05 is expected whatever the zone of the
  // machine.
  EXPECT_EQ(dateTimeText(local.toUTC()).toStdString(), "17.12.2026 14:03:05");
  FoxRow row;
  row.doneAt = local.toUTC();
  // The cell makes the same conversion but leaves out the date.
  EXPECT_EQ(huntCellText(row, HuntColumn::Time, 5).toStdString(), "14:03:05");
}

}  // namespace
}  // namespace tamrelo::ui
