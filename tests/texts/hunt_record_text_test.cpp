#include "ui/texts/hunt_record_text.h"

#include <gtest/gtest.h>

#include "link/platform.h"
#include "ui/texts/hunt_text.h"

namespace tamrelo::ui {
namespace {

using hunt::FoxRow;
using hunt::FoxRunRecord;
using State = FoxRow::State;
using Kind = FoxRow::Run;

FoxRunRecord run(int fox, Kind kind, State state, std::optional<QDateTime> startedAt) {
  FoxRunRecord r;
  r.fox = fox;
  r.kind = kind;
  r.state = state;
  r.startedAt = startedAt;
  return r;
}

const QDateTime kMorning(QDate(2026, 12, 17), QTime(7, 30, 0));

TEST(HuntRecordText, EachRunOfAFoxOnALineWithItsDateAndWhatBecameOfIt) {
  FoxRunRecord cutOff = run(2, Kind::Check, State::Running, kMorning.addSecs(3600));
  cutOff.interrupted = true;
  FoxRunRecord carriedOver = run(2, Kind::Prepare, State::Failed, std::nullopt);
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
  EXPECT_EQ(foxRunsText(3, runs), QString());
}

TEST(HuntRecordText, OnPaperEachRunHasItsTimesTheOffsetsFoundAndWhenItsClockWasSet) {
  FoxRunRecord prepared = run(1, Kind::Prepare, State::Prepared, kMorning);
  prepared.endedAt = kMorning.addSecs(6);
  prepared.clockBefore = hunt::ClockOffset{hunt::ClockOffset::Outcome::Found, 2340, 8};
  prepared.clockBeforeAt = kMorning.addSecs(2);
  prepared.clockSetAt = kMorning.addMSecs(4003);
  FoxRunRecord checked = run(1, Kind::Check, State::Checked, kMorning.addSecs(3600));
  checked.endedAt = kMorning.addSecs(3603);
  checked.clockNow = hunt::ClockOffset{hunt::ClockOffset::Outcome::Found, -120, 6};
  checked.clockNowAt = kMorning.addSecs(3602);
  // A check that found no clock says no offset.
  FoxRunRecord silent = run(1, Kind::Check, State::Failed, kMorning.addSecs(7200));
  silent.clockNow = hunt::ClockOffset{};
  EXPECT_EQ(foxRunsDetailText(1, {prepared, checked, silent}).toStdString(),
            "17.12.2026 07:30:00–07:30:06 Vorbereiten: vorbereitet · Uhr vorher +2,3 s um "
            "07:30:02 · gestellt um 07:30:04,003\n"
            "17.12.2026 08:30:00–08:30:03 Prüfen: geprüft · Uhr −0,1 s um 08:30:02\n"
            "17.12.2026 09:30:00 Prüfen: Fehler");
}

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

TEST(HuntRecordText, UnreadableFilesAreSaidWithWhatHappensInstead) {
  const std::vector<hunt::Hunt::Loaded::Unreadable> one = {{"/h/hunt-1.json", "no JSON"}};
  EXPECT_EQ(unreadableRecordsText(one, false), unreadableRecordText("/h/hunt-1.json", "no JSON"));
  EXPECT_EQ(unreadableRecordsText(one, true).toStdString(),
            "Diese Protokolle sind nicht lesbar:\n/h/hunt-1.json: no JSON\n\nSie werden "
            "übergangen; geöffnet ist die zuletzt begonnene Jagd, die sich lesen lässt. Die "
            "Dateien bleiben, wie sie sind.");
  const std::vector<hunt::Hunt::Loaded::Unreadable> two = {{"/h/a.json", "no JSON"},
                                                            {"/h/b.json", "format: not a hunt record"}};
  EXPECT_EQ(unreadableRecordsText(two, false).toStdString(),
            "Diese Protokolle sind nicht lesbar:\n/h/a.json: no JSON\n/h/b.json: format: not a "
            "hunt record\n\nEine neue Jagd beginnt in einer neuen Datei; die Dateien bleiben, wie "
            "sie sind.");
}

// Qt writes a path with "/" on every platform; a user on Windows reads "\".
TEST(HuntRecordText, PathsAreShownInThePlatformsForm) {
  const QString path = QStringLiteral("C:/Users/fuchs/hunts/hunt-1.json");
  const QString shown = link::kThisPlatform == link::Platform::Windows
                            ? QStringLiteral(R"(C:\Users\fuchs\hunts\hunt-1.json)")
                            : path;
  const std::vector<hunt::Hunt::Loaded::Unreadable> two = {{path, "no JSON"}, {path, "no JSON"}};
  const struct {
    const char* name;
    QString text;
  } texts[] = {
      {"unreadable record", unreadableRecordText(path, "no JSON")},
      {"unreadable records", unreadableRecordsText(two, true)},
      {"record not opened", openRecordFailedText(path, "denied")},
      {"record not written", recordWriteFailedText(path, "denied")},
      {"export not written", exportFailedText(path, "denied")},
  };
  for (const auto& t : texts) {
    EXPECT_TRUE(t.text.contains(shown)) << t.name << ": " << t.text.toStdString();
    if (shown != path) {
      EXPECT_FALSE(t.text.contains(u'/')) << t.name << ": " << t.text.toStdString();
    }
  }
  EXPECT_EQ(exportFailedText(path, "denied"), shown + QStringLiteral(" ließ sich nicht speichern: denied"));
}

TEST(HuntRecordText, NewHuntQuestionAndTheListOfHunts) {
  EXPECT_EQ(newHuntQuestion(3, 5).toStdString(),
            "3 von 5 Füchsen dieser Jagd sind schon fertig. Eine neue Jagd beginnen? Diese bleibt "
            "gespeichert und lässt sich mit „Jagd öffnen …“ wieder öffnen.");
  EXPECT_EQ(huntStartText({17, 9, 5, 0, 5, 60, 100}).toStdString(), "Tag 17, 09:05:00");
  EXPECT_EQ(foxesDoneText(2, 5).toStdString(), "2 von 5 fertig");
  // A moment of the record (UTC) is said in local time.
  const QDateTime local(QDate(2026, 12, 17), QTime(14, 3, 5));
  EXPECT_EQ(dateTimeText(local.toUTC()).toStdString(), "17.12.2026 14:03:05");
  FoxRow row;
  row.doneAt = local.toUTC();
  EXPECT_EQ(huntCellText(row, HuntColumn::Time, 5).toStdString(), "14:03:05");
}

}  // namespace
}  // namespace tamrelo::ui
