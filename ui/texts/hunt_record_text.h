#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

#include "hunt/hunt.h"
#include "hunt/hunt_record.h"
#include "hunt/record_problem.h"

namespace tamrelo::ui {

// The words for what a hunt's record keeps beyond its table: each fox's runs, the
// record files that cannot be read, the hunts that can be opened again.

// "Vorbereiten", "Prüfen", "Uhr stellen": a run's kind, as its button names it.
QString runKindText(hunt::FoxRow::Run kind);

// What became of a run: "vorbereitet", "geprüft", "Fehler", "läuft …", "unterbrochen";
// a clock set that held: "gestellt".
QString runOutcomeText(const hunt::FoxRunRecord& run);

// Fox `fox`'s runs, one line each, oldest first: "17.12.2026 14:03:05 Vorbereiten:
// vorbereitet"; empty when it has none.
QString foxRunsText(int fox, const std::vector<hunt::FoxRunRecord>& runs);

// The same with each run's times for paper: when it began and ended, the offset found
// and when, the moment its clock set reached the fox ("17.12.2026 14:03:05–14:03:11
// Vorbereiten: vorbereitet · Uhr vorher +2,3 s um 14:03:07 · gestellt um 14:03:09,000").
QString foxRunsDetailText(int fox, const std::vector<hunt::FoxRunRecord>& runs);

// A moment with its date, in local time: "17.12.2026 14:03:05".
QString dateTimeText(const QDateTime& moment);

// The box shown when record files cannot be read; `huntLoaded`: another hunt was
// opened instead, else a new one begins.
QString unreadableRecordsText(const std::vector<hunt::Hunt::Loaded::Unreadable>& files,
                              bool huntLoaded);

// What is wrong with a record file, in the interface's language: "runs[0].state:
// unbekannter Wert \"fried\"", "kein JSON ab Byte 57: Nicht abgeschlossenes Objekt"
// (Qt's words for what JSON lacks, German where Qt's German texts are loaded); the
// system's own words as they came.
QString recordProblemText(const hunt::RecordProblem& problem);

// "Neue Jagd" asks first when foxes of the current hunt are done.
QString newHuntQuestion(int foxesDone, int foxCount);

// A hunt of the record folder in the list "Jagd öffnen …": when its record was made, its
// start ("Tag 17, 15:00:00") and its foxes ("3 von 5 fertig").
QString huntStartText(const hunt::HuntPlan& plan);
QString foxesDoneText(int foxesDone, int foxCount);

// A hunt that could not be opened again (the system's reason, or what is wrong in it).
QString openRecordFailedText(const QString& path, const hunt::RecordProblem& reason);

// "Protokoll speichern …" could not write the CSV or PDF to `path` (the system's reason).
QString exportFailedText(const QString& path, const QString& failure);

}  // namespace tamrelo::ui
