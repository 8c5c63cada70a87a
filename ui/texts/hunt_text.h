#pragma once

#include <QDate>
#include <QString>
#include <chrono>
#include <optional>

#include "session/connection_line.h"
#include "hunt/fox_on_cable.h"
#include "hunt/fox_rate.h"
#include "hunt/hunt_record.h"
#include "hunt/hunt_schedule.h"
#include "hunt/record_problem.h"

namespace tamrelo::ui {

// The words of the hunt window ("Fuchsjagd vorbereiten") for the values of a hunt's
// record. The export (CSV, PDF) writes the same words as the table.

// The table's columns, left to right.
enum class HuntColumn { Fox, State, ClockBefore, ClockAfter, Configuration, Time, Rate, AtEnd };
inline constexpr int kHuntColumns = 8;

// "Fuchs", "Zustand", "Uhr vorher", "Uhr danach", "Konfiguration", "Zeit", "Gang", "Am
// Ende".
QString huntColumnTitle(HuntColumn column);

// A cell of fox `row`'s line; `foxCount` is the hunt's N (a fox of another hunt is named
// as such). "Gang" and "Am Ende" from the fox's `course` (ui/texts/fox_rate_text.h). A
// check that found the fox's day out of step says what follows for a start on
// `startDate` ("Tag 31 statt 1 – startet einen Tag zu spät").
QString huntCellText(const hunt::FoxRow& row, const hunt::FoxCourse& course, HuntColumn column,
                     int foxCount, const std::optional<QDate>& startDate = std::nullopt);
// The same for a fox whose course is not known: "Gang" and "Am Ende" say "–".
QString huntCellText(const hunt::FoxRow& row, HuntColumn column, int foxCount);

// "offen", "wird vorbereitet …", "vorbereitet", "geprüft", "Fehler".
QString foxStateText(hunt::FoxRow::State state);

// A fox's day of the month out of step: "Tag 31 statt 1".
QString dayOffText(const clock::DayOff& off);

// A fox clock's offset as both clocks show it (clockOffsetText of its wall offset), and
// when a change of summer time lies between its set and the reading, that it was set
// before it: "+1 h 0,0 s (Zeitumstellung)".
QString foxClockText(const clock::ClockOffset& offset);

// An offset in seconds to one decimal, with its sign: "+2,3 s", "−0,7 s" (U+2212),
// "±0,0 s" when it rounds to nothing.
QString signedTenthsText(double offsetMs);

// A fox clock's offset as far as it was measured: to the tenth of a second while its ±
// is within half a tenth ("+2,3 s"), else in whole seconds with the ± ("+1 s ±0,6 s",
// the ± holding the whole bracket), and beyond a minute in days, hours and minutes as
// well ("+1 Tag 2,3 s", "−3 h 12 min 5,0 s").
QString clockOffsetText(double offsetMs, double uncertaintyMs);

// The hunt's values in one line: "Start: Tag 17, 15:00:00 · Füchse: 5 · Sendezeit: 60 s ·
// Durchläufe: 100", followed by " – Der Start liegt in der Vergangenheit" when it does.
QString huntPlanText(const hunt::HuntPlan& plan, bool startInPast);

// The same line with the hunt's end after the start: "Start: Tag 18, 06:45:30 · Ende:
// 12:45:30 · Füchse: 3 · …"; the end with its day when it is not the start's ("Ende: Tag
// 19, 02:45:30"), with its whole date when that day comes four weeks or more later, so
// that no day number is read for the wrong month. A start that is no date ends the line
// with why (" – Der April hat keinen Tag 31") instead of an end. What preparing has to
// heed follows: " – Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen",
// " – Vor dem Start endet ein Monat: die Füchse am Starttag prüfen".
QString huntPlanText(const hunt::HuntPlan& plan, const hunt::HuntStart& start, bool startInPast,
                     const hunt::StartNotes& notes = {});

// The start and the end with their whole dates, in local time: "Start: 28.12.2026
// 15:30:00 · Ende: 29.12.2026 00:00:00".
QString huntDatesText(const QDateTime& start, const QDateTime& end);

// Why the start day gives no date: "Der April hat keinen Tag 31", "Einen Tag 32 hat kein
// Monat", "Die Startzeit 24:00:00 gibt es nicht", "Die Startzeit 02:30:00 gibt es am
// 29.03.2026 nicht: die Uhr wird vorgestellt".
QString noStartDateText(const hunt::NoStartDate& why, const hunt::HuntPlan& plan);

// The line beside the Sendeplan at a moment: "Start in 9 h 12 min" (to the second in the
// last minute), "Jetzt sendet Fuchs 2 – noch 0:50", "Die Jagd ist vorbei". Seconds still to
// go count whole and begun: a turn's last half second is "noch 0:01".
QString huntNowText(const hunt::HuntSlot& slot);
// The same line for a start that is no date: "Kein Start – Starttag ändern", for a time
// of day that is none that day "Kein Start – Startzeit ändern".
QString huntNowWithoutStartText(const hunt::NoStartDate& why);

// A slot of the Sendeplan: "Fuchs 2", and the minutes and seconds within the cycle at
// which its turn begins and ends ("1:00", "2:00").
QString scheduleFoxText(int fox);
QString cycleTimeText(std::chrono::seconds intoCycle);

// What is connected now (the fox on the cable as `record` names it, hunt::placeOnCable):
// "Fuchs 3 angeschlossen", "Fuchs ab Werk angeschlossen", "Fuchs mit Kennung 2 einer
// anderen Jagd (Start Tag 5, 10:00:00) angeschlossen", "Kein Fuchs angeschlossen", or,
// with the port not open, the connection line's sentence for `line`.
QString connectedFoxText(const hunt::HuntRecord& record, const hunt::CableFox& cable,
                         const session::LineState& line);

// A fox that is none of the hunt's, as what it is: "Fuchs ab Werk", "Fuchs mit Kennung 2
// einer anderen Jagd (Start Tag 5, 10:00:00)", and where its start is this hunt's the
// first other value it holds ("… (Sendezeit 60 statt 90)"). Empty for any other place.
QString strangerText(const hunt::CheckPlace& stranger, const hunt::HuntPlan& plan);

// "Fuchs 3 ist schon vorbereitet (14:03:05). Noch einmal?"
QString prepareAgainQuestion(const hunt::FoxRow& row);

// The question "Fuchs vorbereiten" asks first (hunt::prepareQuestion), naming the fox on
// the cable: "Am Kabel ist Fuchs 4 (Fehler). Als Fuchs 5 vorbereiten?", "Am Kabel ist ein
// Fuchs ab Werk. Als Fuchs 2 vorbereiten?", or the row's "Noch einmal?" followed by
// which fox the cable holds. Empty for Kind::None.
QString prepareQuestionText(const hunt::HuntRecord& record, const hunt::PrepareQuestion& question,
                            const hunt::CableFox& cable);

// The window's line when the ticked box leaves a fox of this hunt alone: "Fuchs 1 ist
// schon vorbereitet" ("… geprüft").
QString alreadyDoneText(const hunt::FoxRow& row);

// The window's line after a check of a fox that is none of `plan`'s hunt changed no row:
// "Fuchs prüfen: Fuchs ab Werk – keine Zeile geändert", "Fuchs prüfen: Kennung 7 gehört
// nicht zu dieser Jagd (1–5) – keine Zeile geändert".
QString checkUnplacedText(const hunt::CheckPlace& found, const hunt::HuntPlan& plan);
// The same after "Uhr stellen", which then set no clock: "Uhr stellen: kein Fuchs
// antwortet – keine Uhr gestellt, keine Zeile geändert".
QString clockSetUnplacedText(const hunt::CheckPlace& found, const hunt::HuntPlan& plan);

// The box shown when the last hunt's record cannot be read; a new hunt begins after it.
QString unreadableRecordText(const QString& path, const hunt::RecordProblem& reason);

// The window's bottom line after a record write failed.
QString recordWriteFailedText(const QString& path, const hunt::RecordProblem& failure);

}  // namespace tamrelo::ui
