/*
 * Pins the German wording shown for a fox hunt: table cells, clock offsets, plan and countdown
 * lines, the fox on the cable and the questions before preparing. The tests build plain values by
 * hand, call a text function and compare the whole string, so a changed dash or sign fails as
 * surely as a changed word. Rows start from `row` or `prepared` and are altered through `with`;
 * records come from `openHunt` and `fiveFoxes`. Dates and times are fixed, so the expected texts
 * do not depend on when the tests run.
 */
#include "ui/texts/hunt_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hunt/run_history.h"
#include "ui/texts/connection_line_text.h"

namespace tamrelo::ui {
namespace {

using session::ClockCheck;
using clock::ClockOffset;
using session::ConfigurationCheck;
using hunt::FoxRow;
using Field = session::ConfigurationField;
using State = FoxRow::State;
using Run = FoxRow::Run;
using Step = FoxRow::Step;

const QDateTime kDone(QDate(2026, 12, 17), QTime(14, 3, 5));

// Day 17, 15:00:00, fox 3 of 5, 60 s, 100 runs, held as `held` says.
ConfigurationCheck compared(const std::array<QString, session::kConfigurationFields>& held,
                            std::vector<Field> differing) {
  // Nothing is compared here: `differing` is taken as given, so a case has to list the fields in
  // which its `held` departs from these values. Their order is start day, hour, minute, second,
  // identifier, number of foxes, transmit time, runs; a held "90" in seventh place goes with
  // Field::TransmitTime.
  return {ConfigurationCheck::Outcome::Compared,
          {17, 15, 0, 0, 3, 5, 60, 100},
          held,
          std::move(differing)};
}
const std::array<QString, session::kConfigurationFields> kHeldRight = {"17", "15", "0",  "0",
                                                                       "3",  "5",  "60", "100"};

// Leaves the findings and the finishing time unset, which gives empty cells. A finding assigned
// its default value is something else: `ClockOffset{}` reads "keine Antwort". The fox is 3
// throughout, as the Fox column's check expects.
FoxRow row(State state, Run run, Step step = Step::None) {
  FoxRow r;
  r.fox = 3;
  r.state = state;
  r.lastRun = run;
  r.failedStep = step;
  return r;
}

// A row after a prepare in which every step succeeded: an offset found, a set read back with 0 s
// left, a configuration without differences. The uncertainty of 20 ms is small enough for the
// tenth of a second to be written, so 2340 gives "+2,3 s".
FoxRow prepared(double beforeMs) {
  FoxRow r = row(State::Prepared, Run::Prepare);
  r.clockBefore = ClockOffset{ClockOffset::Outcome::Found, beforeMs, 20};
  r.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
  r.configuration = compared(kHeldRight, {});
  r.doneAt = kDone;
  return r;
}

FoxRow with(FoxRow r, auto change) {
  change(r);
  return r;
}

struct Row {
  const char* name;
  FoxRow row;
  const char* state;
  const char* clockBefore;
  const char* clockAfter;
  const char* configuration;
  const char* time;
};

// Where a reason stands depends on the run: a closed port shows under ClockBefore after a prepare,
// under ClockAfter after a check. ClockAfter draws on `clockSetCheck`, in whole seconds, for a
// prepare or a clock set, and on `clockNow`, in milliseconds with an uncertainty, for a check. So
// 86'400 s left by a set reads "+1 Tag 0 s", without a tenth.
TEST(HuntText, EachCellOfARowSaysWhatWasFoundAndAFailedColumnSaysWhy) {
  const Row cases[] = {
      {"open", row(State::Open, Run::None), "offen", "", "", "", ""},
      {"running", row(State::Running, Run::Prepare), "wird vorbereitet …", "", "", "", ""},
      {"prepared, fox clock was ahead", prepared(2340), "vorbereitet", "+2,3 s", "geprüft",
       "geprüft", "14:03:05"},
      {"prepared, fox clock was behind", prepared(-660), "vorbereitet", "−0,7 s", "geprüft",
       "geprüft", "14:03:05"},
      {"prepared, clock matched", prepared(-40), "vorbereitet", "±0,0 s", "geprüft", "geprüft",
       "14:03:05"},
      {"port not open", row(State::Failed, Run::Prepare, Step::PortNotOpen), "Fehler",
       "Schnittstelle nicht offen", "", "", ""},
      {"silent fox",
       with(row(State::Failed, Run::Prepare, Step::ClockBefore),
            [](FoxRow& r) { r.clockBefore = ClockOffset{}; }),
       "Fehler", "keine Antwort", "", "", ""},
      {"fox answers no clock",
       with(row(State::Failed, Run::Prepare, Step::ClockBefore),
            [](FoxRow& r) { r.clockBefore = ClockOffset{ClockOffset::Outcome::NotAClock}; }),
       "Fehler", "Antwort unlesbar", "", "", ""},
      {"clock set left a second",
       with(prepared(900),
            [](FoxRow& r) {
              r.state = State::Failed;
              r.failedStep = Step::ClockSet;
              r.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 1};
            }),
       "Fehler", "+0,9 s", "+1 s", "geprüft", "14:03:05"},
      {"clock set not confirmed",
       with(row(State::Failed, Run::Prepare, Step::ClockSet),
            [](FoxRow& r) {
              r.clockBefore = ClockOffset{ClockOffset::Outcome::Found, 900, 20};
              r.clockSetCheck = ClockCheck{ClockCheck::Outcome::NoReply, 0};
              r.doneAt = kDone;
            }),
       "Fehler", "+0,9 s", "nicht bestätigt: keine Antwort", "", "14:03:05"},
      {"fox stored a wrong value",
       with(prepared(100),
            [](FoxRow& r) {
              r.state = State::Failed;
              r.failedStep = Step::Configuration;
              r.configuration =
                  compared({"17", "15", "0", "0", "3", "5", "90", "100"}, {Field::TransmitTime});
            }),
       "Fehler", "+0,1 s", "geprüft", "Sendezeit 90 statt 60", "14:03:05"},
      {"configuration not confirmed",
       with(prepared(100),
            [](FoxRow& r) {
              // A default ConfigurationCheck stands for a fox that did not answer, so the cell
              // gives that reason and names no field.
              r.state = State::Failed;
              r.failedStep = Step::Configuration;
              r.configuration = ConfigurationCheck{};
            }),
       "Fehler", "+0,1 s", "geprüft", "nicht bestätigt: keine Antwort", "14:03:05"},
      {"checked",
       with(row(State::Checked, Run::Check),
            [](FoxRow& r) {
              // 800 ms behind, give or take 20, stays inside the ±1 s that a check tolerates, so
              // the cell says "geprüft" and shows no number.
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, -800, 20};
              r.configuration = compared(kHeldRight, {});
              r.doneAt = kDone;
            }),
       "geprüft", "", "geprüft", "geprüft", "14:03:05"},
      {"check of a drifted fox keeps what prepare found before",
       with(prepared(5000),
            [](FoxRow& r) {
              // A check brings its own offset in `clockNow` and leaves `clockBefore` alone, so the
              // prepare's 5000 ms still read "+5,0 s". The new 2460 ms are 24.6 tenths, rounded to
              // 25: "+2,5 s".
              r.state = State::Failed;
              r.lastRun = Run::Check;
              r.failedStep = Step::ClockSet;
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, 2460, 20};
            }),
       "Fehler", "+5,0 s", "+2,5 s", "geprüft", "14:03:05"},
      {"check of a fox of another hunt",
       with(row(State::Failed, Run::Check, Step::Identifier),
            [](FoxRow& r) {
              r.configuration =
                  compared({"17", "15", "0", "0", "7", "5", "60", "100"}, {Field::Identifier});
            }),
       "Fehler", "", "", "Kennung 7 gehört nicht zu dieser Jagd (1–5)", ""},
      {"check with the port closed", row(State::Failed, Run::Check, Step::PortNotOpen), "Fehler",
       "", "Schnittstelle nicht offen", "", ""},
      {"check of a fox a day ahead at the right time",
       with(prepared(100),
            [](FoxRow& r) {
              // Beyond the whole day 30 ms remain, which round to "0,0 s". The day is written out
              // because a fox with the right time of day can still be a day off.
              r.state = State::Failed;
              r.lastRun = Run::Check;
              r.failedStep = Step::ClockSet;
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, 86'400'000 + 30, 4};
            }),
       "Fehler", "+0,1 s", "+1 Tag 0,0 s", "geprüft", "14:03:05"},
      {"prepare of a fox a day and 2.3 s ahead",
       with(prepared(86'402'340),
            [](FoxRow& r) { r.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 86'400}; }),
       "vorbereitet", "+1 Tag 2,3 s", "+1 Tag 0 s", "geprüft", "14:03:05"},
      // A fox that answers after 700 ms: 0.92 s ± 0.5 may lie either side of ±1 s.
      {"check of a slow fox that may be off",
       with(prepared(100),
            [](FoxRow& r) {
              // The true offset lies between 420 and 1420 ms, on both sides of 1000, hence
              // "unsicher". With so much uncertainty no tenth is shown: 920 rounds to 1 s, and the
              // 80 ms this adds widen the bracket to 580 ms, written "±0,6 s".
              r.state = State::Failed;
              r.lastRun = Run::Check;
              r.failedStep = Step::ClockSet;
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, 920, 500};
            }),
       "Fehler", "+0,1 s", "unsicher: +1 s ±0,6 s", "geprüft", "14:03:05"},
      {"check of a slow fox that is off",
       with(prepared(100),
            [](FoxRow& r) {
              // From −2050 to −1250 ms the whole bracket is beyond −1 s, so "unsicher" is left
              // out. −1650 rounds to −2 s, off by 350 ms, and 400 + 350 = 750 ms becomes "±0,8 s".
              r.state = State::Failed;
              r.lastRun = Run::Check;
              r.failedStep = Step::ClockSet;
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, -1650, 400};
            }),
       "Fehler", "+0,1 s", "−2 s ±0,8 s", "geprüft", "14:03:05"},
      {"check of a slow fox in step",
       with(row(State::Checked, Run::Check),
            [](FoxRow& r) {
              r.clockNow = ClockOffset{ClockOffset::Outcome::Found, 150, 420};
              r.configuration = compared(kHeldRight, {});
              r.doneAt = kDone;
            }),
       "geprüft", "", "geprüft", "geprüft", "14:03:05"},
      // "Uhr stellen" on a prepared fox: the row stays "vorbereitet", "Uhr vorher" is what
      // the fox had gained and "Uhr danach" the set's check.
      {"clock set on a prepared fox",
       with(prepared(1740),
            [](FoxRow& r) { r.lastRun = Run::SetClock; }),
       "vorbereitet", "+1,7 s", "geprüft", "geprüft", "14:03:05"},
      {"clock set that did not hold",
       with(prepared(-600),
            [](FoxRow& r) {
              r.state = State::Failed;
              r.lastRun = Run::SetClock;
              r.failedStep = Step::ClockSet;
              r.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, -1};
            }),
       "Fehler", "−0,6 s", "−1 s", "geprüft", "14:03:05"},
  };
  // EXPECT rather than ASSERT lets the remaining cells and cases run after a mismatch, and the
  // trace names the case it belongs to. The 5 is the number of foxes in the hunt, as in the range
  // "(1–5)".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntCellText(c.row, HuntColumn::Fox, 5).toStdString(), "3");
    EXPECT_EQ(huntCellText(c.row, HuntColumn::State, 5).toStdString(), c.state);
    EXPECT_EQ(huntCellText(c.row, HuntColumn::ClockBefore, 5).toStdString(), c.clockBefore);
    EXPECT_EQ(huntCellText(c.row, HuntColumn::ClockAfter, 5).toStdString(), c.clockAfter);
    EXPECT_EQ(huntCellText(c.row, HuntColumn::Configuration, 5).toStdString(), c.configuration);
    EXPECT_EQ(huntCellText(c.row, HuntColumn::Time, 5).toStdString(), c.time);
  }
}

// A fox whose day is not the PC's says what it reads and what follows for the start; an
// hour of summer time since its set is said as an hour, with why.
TEST(HuntText, TheClockCellsNameADayOutOfStepAndAnHourOfSummerTime) {
  const auto checkFinding = [](ClockOffset offset) {
    return with(prepared(100), [offset](FoxRow& r) {
      r.state = State::Failed;
      r.lastRun = Run::Check;
      r.failedStep = Step::ClockSet;
      r.clockNow = offset;
    });
  };
  // Read on `due`, a day of May unless it is past the 5th: then of April.
  const auto dayOff = [](int read, int dueDay) {
    // The month matters because its length decides what a day number means: `dayOff(31, 1)` is due
    // on 1 May, the day after April's 30th, and `dayOff(27, 30)` on 30 April.
    const QDate due(2026, dueDay > 5 ? 4 : 5, dueDay);
    return ClockOffset{ClockOffset::Outcome::Found, 30, 4, clock::DayOff{read, due}};
  };
  const QDate may1(2026, 5, 1);
  const QDate may5(2026, 5, 5);
  // What a wrong day does to the start follows from the month's end in between. A fox reading 31
  // on 1 May turns to 1 on 2 May and stays a day behind, so it starts late. One reading 31 on 30
  // April turns to 1 on 1 May and is in step again. One reading 30 on 1 May may go on to 31 or to
  // 1, so its start day is left open. From 10 April to a start on the 20th no month ends, and two
  // days behind remain two.
  const struct {
    const char* name;
    FoxRow row;
    std::optional<QDate> start;
    const char* clockBefore;
    const char* clockAfter;
  } cases[] = {
      {"the 31st on the 1st, the start today", checkFinding(dayOff(31, 1)), may1, "+0,1 s",
       "Tag 31 statt 1 – startet einen Tag zu spät"},
      {"the 31st on the 1st, the start on the 5th", checkFinding(dayOff(31, 1)), may5, "+0,1 s",
       "Tag 31 statt 1 – startet einen Tag zu spät"},
      {"a day ahead", checkFinding(dayOff(2, 1)), may5, "+0,1 s",
       "Tag 2 statt 1 – startet einen Tag zu früh"},
      {"the 30th on the 1st: it may step either way", checkFinding(dayOff(30, 1)), may5, "+0,1 s",
       "Tag 30 statt 1 – Starttag ungewiss"},
      {"three days behind", checkFinding(dayOff(27, 30)), may5, "+0,1 s",
       "Tag 27 statt 30 – Starttag ungewiss"},
      {"two days behind, the start this month", checkFinding(dayOff(8, 10)),
       QDate(2026, 4, 20), "+0,1 s", "Tag 8 statt 10 – startet 2 Tage zu spät"},
      {"back in step on the 1st", checkFinding(dayOff(31, 30)), may5, "+0,1 s",
       "Tag 31 statt 30 – startet trotzdem am Starttag"},
      {"its seconds off too",
       checkFinding({ClockOffset::Outcome::Found, 3400, 4, clock::DayOff{31, may1}}), may5,
       "+0,1 s", "Tag 31 statt 1, +3,4 s – startet einen Tag zu spät"},
      {"no start to say anything of", checkFinding(dayOff(31, 1)), std::nullopt, "+0,1 s",
       "Tag 31 statt 1"},
      {"set before autumn's change", checkFinding({ClockOffset::Outcome::Found, 50, 4, {}, 3600}),
       may5, "+0,1 s", "+1 h 0,1 s (Zeitumstellung)"},
      {"set before spring's change", checkFinding({ClockOffset::Outcome::Found, 30, 4, {}, -3600}),
       may5, "+0,1 s", "−1 h 0,0 s (Zeitumstellung)"},
      {"set again on the morning after the change",
       with(prepared(20), [](FoxRow& r) {
         // The hour of summer time is kept apart from the offset, in seconds: 3600 with 20 ms left
         // over reads "+1 h 0,0 s". The set's own check is still the 0 s from `prepared`, so
         // ClockAfter says "geprüft".
         r.lastRun = Run::SetClock;
         r.clockBefore = ClockOffset{ClockOffset::Outcome::Found, 20, 4, {}, 3600};
       }),
       may5, "+1 h 0,0 s (Zeitumstellung)", "geprüft"},
      {"a set read back on another day",
       with(prepared(20), [&may1](FoxRow& r) {
         // The seconds agree, yet the wrong day fails the set. Its cell names the two day numbers
         // alone; nothing on the start follows, although a start date is given.
         r.state = State::Failed;
         r.failedStep = Step::ClockSet;
         r.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0, {}, {}, clock::DayOff{31, may1}};
       }),
       may5, "±0,0 s", "Tag 31 statt 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const hunt::FoxCourse none;
    EXPECT_EQ(huntCellText(c.row, none, HuntColumn::ClockBefore, 5, c.start).toStdString(),
              c.clockBefore);
    EXPECT_EQ(huntCellText(c.row, none, HuntColumn::ClockAfter, 5, c.start).toStdString(),
              c.clockAfter);
  }
}

// Halves round away from zero on both sides: 2350 ms are 23.5 tenths and give 24, −650 ms give −7.
// The sign is chosen after rounding, so −49 ms shows "±0,0 s". Seconds are not split into larger
// units here, unlike in `clockOffsetText`: 3600000 ms stays "+3600,0 s".
TEST(HuntText, OffsetsRoundToATenthWithTheirSign) {
  const struct {
    double ms;
    const char* text;
  } cases[] = {{2349, "+2,3 s"}, {2350, "+2,4 s"},    {-650, "−0,7 s"},      {49, "±0,0 s"},
               {-49, "±0,0 s"},  {-12345, "−12,3 s"}, {3600000, "+3600,0 s"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ms);
    EXPECT_EQ(signedTenthsText(c.ms).toStdString(), c.text);
  }
}

// An offset shows the tenth of a second only where the measurement has it, and counts
// days, hours and minutes beyond a minute.
TEST(HuntText, AnOffsetIsWrittenAsFarAsItWasMeasured) {
  constexpr double kDayMs = 86'400'000;
  // Rounding comes before the split into units: 59'960 ms are 599.6 tenths, rounded to 600, and
  // read "+1 min 0,0 s" instead of 60 seconds. A unit at zero is left out, as the minutes are in
  // "+1 h 1,0 s", but the seconds are written even at zero.
  const struct {
    const char* name;
    double ms;
    // At 50 ms the tenth is still shown, and the uncertainty is not. Past that, whole seconds
    // appear with a bracket that also covers the rounding: −300 ms becomes 0 s, and 400 + 300 =
    // 700 ms gives "±0,7 s". The sign goes by the rounded value, so this zero carries none.
    double uncertaintyMs;
    const char* text;
  } cases[] = {
      {"ahead", 2340, 20, "+2,3 s"},
      {"behind", -660, 5, "−0,7 s"},
      {"in step", -40, 5, "±0,0 s"},
      {"a tenth is known at half a tenth", 2340, 50, "+2,3 s"},
      {"a minute rounded up", 59'960, 5, "+1 min 0,0 s"},
      {"a day ahead at the right time", kDayMs, 5, "+1 Tag 0,0 s"},
      {"a day and seconds ahead", kDayMs + 2300, 5, "+1 Tag 2,3 s"},
      {"days, hours, minutes behind", -(2 * kDayMs + 3 * 3'600'000.0 + 12 * 60'000.0 + 5000), 5,
       "−2 Tage 3 h 12 min 5,0 s"},
      {"an hour and a second", 3'601'000, 5, "+1 h 1,0 s"},
      {"no tenth past half a tenth", 920, 500, "+1 s ±0,6 s"},
      {"a wide bracket around nothing", -300, 400, "0 s ±0,7 s"},
      {"a day and a wide bracket", kDayMs + 1250, 420, "+1 Tag 1 s ±0,7 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clockOffsetText(c.ms, c.uncertaintyMs).toStdString(), c.text);
  }
}

// Day 17, 15:30:00, five foxes, 90 s, 100 runs; nothing done yet.
hunt::HuntRecord openHunt() {
  // A plan has seven values where a configuration has eight: the identifier is missing, as it
  // differs from fox to fox. The plan is set before `layOutRows`, which gets nothing but the
  // record to work from.
  hunt::HuntRecord record;
  record.plan = {17, 15, 30, 0, 5, 90, 100};
  hunt::layOutRows(record);
  return record;
}

// The identifier is the fifth of the eight values; taking it from there keeps the fox's number in
// agreement with what it holds.
hunt::CableFox holding(const std::array<int, session::kConfigurationFields>& values) {
  return {{hunt::ConnectedFox::Kind::Fox, values.at(4)}, values};
}

// What the fox holds decides the wording, not its identifier alone. One fox 2 differs from the
// plan in start and transmit time, and the start is named; the other has the right start, so the
// transmit time is named. Identifier 9 is beyond the five foxes, and that is said in place of the
// number of foxes, which differs too.
TEST(HuntText, ConnectedLineNamesTheFoxAsWhatItIsOrFallsBackToTheConnectionLine) {
  using Kind = hunt::ConnectedFox::Kind;
  session::LineState closed;
  closed.port = session::LineState::Port::NotFound;
  closed.portName = QStringLiteral("/dev/ttyUSB0");
  const struct {
    const char* name;
    hunt::CableFox cable;
    const char* text;
  } cases[] = {
      {"fox of the hunt", holding({17, 15, 30, 0, 3, 5, 90, 100}), "Fuchs 3 angeschlossen"},
      // Its identifier 1 made it "Fuchs 1 angeschlossen".
      {"a fox from the box", holding(hunt::kFactoryConfiguration), "Fuchs ab Werk angeschlossen"},
      {"another hunt's fox 2", holding({5, 10, 0, 0, 2, 5, 60, 100}),
       "Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, 10:00:00) angeschlossen"},
      {"fox 2 with this hunt's start and another transmit time", holding({17, 15, 30, 0, 2, 5, 60, 100}),
       "Fuchs mit Kennung 2 einer anderen Jagd (Sendezeit 60 statt 90) angeschlossen"},
      {"an identifier outside the hunt", holding({17, 15, 30, 0, 9, 9, 90, 100}),
       "Fuchs 9 angeschlossen – gehört nicht zu dieser Jagd"},
      {"nothing answers", {{Kind::NoFox, 0}, {}}, "Kein Fuchs angeschlossen"},
      {"identifier not yet known", {{Kind::Unknown, 0}, {}}, "Fuchs angeschlossen, Kennung wird gelesen …"},
      {"a reply that cannot be read", {{Kind::Unreadable, 0}, {}}, "Fuchs angeschlossen, Antwort unlesbar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(connectedFoxText(openHunt(), c.cable, closed).toStdString(), c.text);
  }
  // The expected text comes from `connectionLineText` itself, so this pins that the two agree and
  // leaves the wording to that function.
  EXPECT_EQ(connectedFoxText(openHunt(), {{Kind::PortNotOpen, 0}, {}}, closed),
            connectionLineText(closed).whole());
}

TEST(HuntText, PlanLineAndQuestion) {
  const hunt::HuntPlan plan{17, 9, 5, 0, 5, 60, 100};
  EXPECT_EQ(huntPlanText(plan, false).toStdString(),
            "Start: Tag 17, 09:05:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100");
  EXPECT_EQ(huntPlanText(plan, true).toStdString(),
            "Start: Tag 17, 09:05:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Der Start "
            "liegt in der Vergangenheit");
  EXPECT_EQ(prepareAgainQuestion(prepared(0)).toStdString(),
            "Fuchs 3 ist schon vorbereitet (14:03:05). Noch einmal?");
  FoxRow checked = prepared(0);
  checked.state = State::Checked;
  EXPECT_EQ(prepareAgainQuestion(checked).toStdString(),
            "Fuchs 3 ist schon geprüft (14:03:05). Noch einmal?");
}

// Five foxes: 1 and 2 prepared, 3 checked, 4 failed, 5 open.
hunt::HuntRecord fiveFoxes() {
  // Rows are filled by hand so that several states stand side by side. Fox n sits at index n − 1,
  // which a later test uses through `rows.at`. The open row gets no finishing time, the failed one
  // does.
  hunt::HuntRecord record;
  record.plan = {17, 15, 0, 0, 5, 60, 100};
  const State states[] = {State::Prepared, State::Prepared, State::Checked, State::Failed, State::Open};
  for (int fox = 1; fox <= 5; ++fox) {
    FoxRow r;
    r.fox = fox;
    r.state = states[fox - 1];
    if (r.state != State::Open) r.doneAt = kDone;
    record.rows.push_back(r);
  }
  return record;
}

// A question can take two lines: one on the fox at the cable, one on a row that is already done.
// Row 5 is open, so fox 4 as fox 5 needs one line; row 2 is prepared, so fox 4 as fox 2 needs
// both. "(Fehler)" is the state of fox 4's own row.
TEST(HuntText, TheQuestionBeforePreparingNamesTheFoxOnTheCable) {
  using Kind = hunt::PrepareQuestion::Kind;
  using Cable = hunt::ConnectedFox::Kind;
  const hunt::CableFox fox(hunt::CableFox{{Cable::Fox, 4}, {17, 15, 0, 0, 4, 5, 60, 100}});
  const struct {
    const char* name;
    // Holds the kind, the row to prepare and the fox of this hunt found on the cable. The last is
    // empty where there is none, and the words about the cable then come from `cable`.
    hunt::PrepareQuestion question;
    hunt::CableFox cable;
    const char* text;
  } cases[] = {
      {"failed fox 4 as fox 5", {Kind::OtherFox, 5, 4}, fox,
       "Am Kabel ist Fuchs 4 (Fehler). Als Fuchs 5 vorbereiten?"},
      {"fox 4 as fox 2, which is done", {Kind::OtherFox, 2, 4}, fox,
       "Am Kabel ist Fuchs 4 (Fehler). Als Fuchs 2 vorbereiten?\nFuchs 2 ist schon vorbereitet."},
      {"fox 3 again", {Kind::Again, 3, 3}, {{Cable::Fox, 3}, {}},
       "Fuchs 3 ist schon geprüft (14:03:05). Noch einmal?\nAm Kabel ist Fuchs 3."},
      {"row 1 again with no fox", {Kind::Again, 1, std::nullopt}, {{Cable::NoFox, 0}, {}},
       "Fuchs 1 ist schon vorbereitet (14:03:05). Noch einmal?\nAm Kabel antwortet kein Fuchs."},
      {"row 1 again with another hunt's fox", {Kind::Again, 1, std::nullopt}, {{Cable::Fox, 7}, {}},
       "Fuchs 1 ist schon vorbereitet (14:03:05). Noch einmal?\nAm Kabel ist ein Fuchs mit Kennung "
       "7, nicht aus dieser Jagd."},
      {"row 1 again with a fresh fox", {Kind::Again, 1, std::nullopt}, holding(hunt::kFactoryConfiguration),
       "Fuchs 1 ist schon vorbereitet (14:03:05). Noch einmal?\nAm Kabel ist ein Fuchs ab Werk."},
      {"a fresh fox as fox 5", {Kind::Stranger, 5, std::nullopt}, holding(hunt::kFactoryConfiguration),
       "Am Kabel ist ein Fuchs ab Werk. Als Fuchs 5 vorbereiten?"},
      {"another hunt's fox 2 as fox 5", {Kind::Stranger, 5, std::nullopt},
       holding({5, 10, 0, 0, 2, 5, 60, 100}),
       "Am Kabel ist ein Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, 10:00:00). Als "
       "Fuchs 5 vorbereiten?"},
      {"another hunt's fox 7 as fox 5", {Kind::Stranger, 5, std::nullopt}, {{Cable::Fox, 7}, {}},
       "Am Kabel ist ein Fuchs mit Kennung 7, nicht aus dieser Jagd. Als Fuchs 5 vorbereiten?"},
      {"row 2 again, reply unreadable", {Kind::Again, 2, std::nullopt}, {{Cable::Unreadable, 0}, {}},
       "Fuchs 2 ist schon vorbereitet (14:03:05). Noch einmal?\nDie Antwort des Fuchses am Kabel "
       "ist unlesbar."},
      {"row 2 again, port not open", {Kind::Again, 2, std::nullopt}, {{Cable::PortNotOpen, 0}, {}},
       "Fuchs 2 ist schon vorbereitet (14:03:05). Noch einmal?\nDie Schnittstelle ist nicht offen."},
      {"no question", {Kind::None, 5, std::nullopt}, fox, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(prepareQuestionText(fiveFoxes(), c.question, c.cable).toStdString(), c.text);
  }
}

TEST(HuntText, TheLineSaysWhatTheBoxOrACheckLeftAlone) {
  using Found = hunt::CheckPlace::Found;
  const hunt::HuntRecord record = fiveFoxes();
  // Both carry identifier 2, which this hunt has too, so the held values have to tell them from
  // its own fox 2: the first by its start, the second by 150 runs against 100 with all else equal.
  // The text names that difference.
  const std::array<int, session::kConfigurationFields> otherHunts2 = {5, 10, 0, 0, 2, 5, 60, 100};
  const std::array<int, session::kConfigurationFields> moreRuns = {17, 15, 0, 0, 2, 5, 60, 150};
  EXPECT_EQ(alreadyDoneText(record.rows.at(0)).toStdString(), "Fuchs 1 ist schon vorbereitet");
  EXPECT_EQ(alreadyDoneText(record.rows.at(2)).toStdString(), "Fuchs 3 ist schon geprüft");
  // After the outcome come the row and the identifier that was read, 0 where unused. A fox that
  // was placed, here in row 3, needs no such line and gives an empty text.
  const struct {
    hunt::CheckPlace found;
    const char* text;
  } cases[] = {
      {{Found::NoReply, 0, 0}, "Fuchs prüfen: kein Fuchs antwortet – keine Zeile geändert"},
      {{Found::Unreadable, 0, 0}, "Fuchs prüfen: Antwort unlesbar – keine Zeile geändert"},
      {{Found::OtherHunt, 0, 7},
       "Fuchs prüfen: Kennung 7 gehört nicht zu dieser Jagd (1–5) – keine Zeile geändert"},
      {{Found::PortNotOpen, 0, 0},
       "Fuchs prüfen: Schnittstelle nicht offen – keine Zeile geändert"},
      {{Found::Factory, 0, 0}, "Fuchs prüfen: Fuchs ab Werk – keine Zeile geändert"},
      {{Found::NotThisHunts, 0, 2, otherHunts2},
       "Fuchs prüfen: Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, 10:00:00) – keine Zeile "
       "geändert"},
      {{Found::NotThisHunts, 0, 2, moreRuns},
       "Fuchs prüfen: Fuchs mit Kennung 2 einer anderen Jagd (Durchläufe 150 statt 100) – keine "
       "Zeile geändert"},
      {{Found::Fox, 3, 0}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(checkUnplacedText(c.found, record.plan).toStdString(), c.text);
  }
  // The same outcomes when setting the clock: the reasons are worded alike, but the ending also
  // says that no clock was set.
  const struct {
    hunt::CheckPlace found;
    const char* text;
  } clockSets[] = {
      {{Found::NoReply, 0, 0},
       "Uhr stellen: kein Fuchs antwortet – keine Uhr gestellt, keine Zeile geändert"},
      {{Found::Unreadable, 0, 0},
       "Uhr stellen: Antwort unlesbar – keine Uhr gestellt, keine Zeile geändert"},
      {{Found::OtherHunt, 0, 7},
       "Uhr stellen: Kennung 7 gehört nicht zu dieser Jagd (1–5) – keine Uhr gestellt, keine "
       "Zeile geändert"},
      {{Found::Factory, 0, 0},
       "Uhr stellen: Fuchs ab Werk – keine Uhr gestellt, keine Zeile geändert"},
      {{Found::NotThisHunts, 0, 2, otherHunts2},
       "Uhr stellen: Fuchs mit Kennung 2 einer anderen Jagd (Start Tag 5, 10:00:00) – keine Uhr "
       "gestellt, keine Zeile geändert"},
      {{Found::PortNotOpen, 0, 0},
       "Uhr stellen: Schnittstelle nicht offen – keine Uhr gestellt, keine Zeile geändert"},
      {{Found::Fox, 3, 0}, ""},
  };
  for (const auto& c : clockSets) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(clockSetUnplacedText(c.found, record.plan).toStdString(), c.text);
  }
}

TEST(HuntText, PlanLineNamesTheEndWithItsDayWhereItIsAnotherOrWhyThereIsNoStartAndWhatToHeed) {
  // The end is the start plus foxes × transmit time × runs. 3 × 60 s × 120 is 6 h, the same day;
  // with 400 runs it is 20 h and needs "Tag 19". 255 × 255 s × 40 is 30 days and 2.5 h, which
  // lands on an 18th again, so the full date is written.
  const QDateTime start(QDate(2026, 6, 18), QTime(6, 45, 30));
  const auto on = [](const QDateTime& moment) { return hunt::HuntStart::success(moment); };
  const auto none = [](hunt::NoStartDate why) { return hunt::HuntStart::failure(why); };
  using Reason = hunt::NoStartDate::Reason;
  const struct {
    const char* name;
    hunt::HuntPlan plan;
    hunt::HuntStart start;
    // Has no effect without a start date: February's 30th passes true and still expects the reason
    // alone.
    bool past;
    const char* text;
    // Defaulted so that cases without remarks can leave it out. The last two give the flag for a
    // month ending before the start, then the clock change in seconds. Its direction does not
    // show: −3600 and 3600 yield the same sentence.
    hunt::StartNotes notes = {};
  } cases[] = {
      {"ends the same day", {18, 6, 45, 30, 3, 60, 120}, on(start), false,
       "Start: Tag 18, 06:45:30 · Ende: 12:45:30 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 120"},
      {"ends the next day", {18, 6, 45, 30, 3, 60, 400}, on(start), false,
       "Start: Tag 18, 06:45:30 · Ende: Tag 19, 02:45:30 · Füchse: 3 · Sendezeit: 60 s · "
       "Durchläufe: 400"},
      {"ends the next month, the day number once more", {18, 6, 45, 30, 255, 255, 40}, on(start),
       false,
       "Start: Tag 18, 06:45:30 · Ende: 18.07.2026, 09:15:30 · Füchse: 255 · Sendezeit: 255 s · "
       "Durchläufe: 40"},
      {"no runs: ends as it starts", {18, 6, 45, 30, 3, 60, 0}, on(start), false,
       "Start: Tag 18, 06:45:30 · Ende: 06:45:30 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 0"},
      {"in the past", {18, 6, 45, 30, 3, 60, 120}, on(start), true,
       "Start: Tag 18, 06:45:30 · Ende: 12:45:30 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 120 "
       "– Der Start liegt in der Vergangenheit"},
      {"a day April lacks", {31, 15, 0, 0, 5, 60, 100}, none({Reason::MonthLacksDay, 31, 2026, 4}),
       false,
       "Start: Tag 31, 15:00:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Der April hat "
       "keinen Tag 31"},
      {"February's 30th", {30, 15, 0, 0, 5, 60, 100}, none({Reason::MonthLacksDay, 30, 2027, 2}),
       true,
       "Start: Tag 30, 15:00:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Der Februar hat "
       "keinen Tag 30"},
      {"a day no month has", {32, 15, 0, 0, 5, 60, 100}, none({Reason::NoSuchDay, 32}), false,
       "Start: Tag 32, 15:00:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Einen Tag 32 hat "
       "kein Monat"},
      {"an hour no day has", {17, 24, 0, 0, 5, 60, 100}, none({Reason::NoSuchTime, 17}), false,
       "Start: Tag 17, 24:00:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Die Startzeit "
       "24:00:00 gibt es nicht"},
      {"a time the change to summer time skips", {29, 2, 30, 0, 5, 60, 100},
       none({Reason::TimeSkipped, 29, 2026, 3}), false,
       "Start: Tag 29, 02:30:00 · Füchse: 5 · Sendezeit: 60 s · Durchläufe: 100 – Die Startzeit "
       "02:30:00 gibt es am 29.03.2026 nicht: die Uhr wird vorgestellt"},
      {"summer time ends before the start", {18, 6, 45, 30, 3, 60, 120}, on(start), false,
       "Start: Tag 18, 06:45:30 · Ende: 12:45:30 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 120 "
       "– Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen",
       {false, -3600}},
      {"a month's end before the start, and summer time", {18, 6, 45, 30, 3, 60, 120}, on(start),
       false,
       "Start: Tag 18, 06:45:30 · Ende: 12:45:30 · Füchse: 3 · Sendezeit: 60 s · Durchläufe: 120 "
       "– Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen – Vor dem Start endet "
       "ein Monat: die Füchse am Starttag prüfen",
       {true, 3600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntPlanText(c.plan, c.start, c.past, c.notes).toStdString(), c.text);
  }
}

TEST(HuntText, NowLineCountsDownToTheStartAndTheTurnAndSaysWhenItIsOver) {
  using namespace std::chrono_literals;
  using Phase = hunt::HuntSlot::Phase;
  const auto before = [](std::chrono::milliseconds until) {
    return hunt::HuntSlot{Phase::Before, until};
  };
  // The 1 and the last 0ms are the same for every turn here and do not show in the text.
  const auto sending = [](int fox, std::chrono::milliseconds left) {
    return hunt::HuntSlot{Phase::During, 0ms, fox, 1, left, 0ms};
  };
  // Waits of a minute or more drop what lies below their smaller unit: 9 h 12 min 40 s loses the
  // seconds, 1 day 3 h 10 min the minutes. Seconds round up instead, so 400 ms reads "1 s" and a
  // turn's last 500 ms "0:01"; the countdown does not show zero while time is left.
  const struct {
    const char* name;
    hunt::HuntSlot slot;
    const char* text;
  } cases[] = {
      {"hours and minutes ahead", before(9h + 12min + 40s), "Start in 9 h 12 min"},
      {"a whole hour", before(1h), "Start in 1 h 0 min"},
      {"minutes ahead", before(12min + 5s), "Start in 12 min"},
      {"the last minute counts seconds", before(59s), "Start in 59 s"},
      {"a begun second counts", before(400ms), "Start in 1 s"},
      {"a day and hours ahead", before(24h + 3h + 10min), "Start in 1 Tag 3 h"},
      {"days ahead", before(14 * 24h + 2h), "Start in 14 Tagen 2 h"},
      {"a turn's first second", sending(2, 60s), "Jetzt sendet Fuchs 2 – noch 1:00"},
      {"fifty seconds to go", sending(2, 50s), "Jetzt sendet Fuchs 2 – noch 0:50"},
      {"a turn's last half second", sending(5, 500ms), "Jetzt sendet Fuchs 5 – noch 0:01"},
      {"a long turn", sending(1, 255s), "Jetzt sendet Fuchs 1 – noch 4:15"},
      {"over", {Phase::After}, "Die Jagd ist vorbei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(huntNowText(c.slot).toStdString(), c.text);
  }
  using Reason = hunt::NoStartDate::Reason;
  // The advice follows the reason: a day the month lacks asks for another day, a skipped time for
  // another time.
  EXPECT_EQ(huntNowWithoutStartText({Reason::MonthLacksDay, 31, 2026, 4}).toStdString(),
            "Kein Start – Starttag ändern");
  EXPECT_EQ(huntNowWithoutStartText({Reason::TimeSkipped, 29, 2026, 3}).toStdString(),
            "Kein Start – Startzeit ändern");
  EXPECT_EQ(scheduleFoxText(3).toStdString(), "Fuchs 3");
  // Minutes run on past the hour: 65025 s, the cycle of 255 foxes at 255 s, is 1083 × 60 + 45.
  EXPECT_EQ(cycleTimeText(std::chrono::seconds(0)).toStdString(), "0:00");
  EXPECT_EQ(cycleTimeText(std::chrono::seconds(270)).toStdString(), "4:30");
  EXPECT_EQ(cycleTimeText(std::chrono::seconds(65025)).toStdString(), "1083:45");
}

}  // namespace
}  // namespace tamrelo::ui
