#pragma once

#include "hunt_record.h"

#include <QDateTime>

#include <vector>

namespace tamrelo::hunt {

// How a fox's row follows from its runs, and how a run's findings go into its record.
// Pure: fed the runs and the moments, no clock and no file.
//
// A row shows what its finished runs left: the state, "Konfiguration" and the check's
// clock of the newest one, "Uhr vorher" and the set's check of the newest Prepare or
// clock set, so that a Check leaves what the Prepare before it found. A clock set alone
// (SetClock) leaves the row's state and configuration unless it failed (run_history.cpp
// says why). A run that still runs shows as
// Running with what it has found so far. A run that was cut off (interrupted) takes
// nothing from the runs before it; while it is the fox's newest it is named beside the
// state (interruptedRun).

// Fox `fox`'s row as `runs` leave it (runs of other foxes are passed over).
FoxRow rowOfRuns(int fox, const std::vector<FoxRunRecord>& runs);

// The rows of foxes 1..plan.foxCount in order.
std::vector<FoxRow> rowsOfRuns(const HuntPlan& plan, const std::vector<FoxRunRecord>& runs);

// Lays the record's rows out anew from its runs.
void layOutRows(HuntRecord& record);

// A record read from its file: every run still Running there belongs to a program that
// ended during it (a crash, a kill), and is interrupted.
void markInterruptedRuns(HuntRecord& record);

// A fox's run as FoxRun has it now (`ran`: its row), taken into the run's record at
// `now` (UTC): its findings replace the record's, an offset newly found gets `now` as
// its moment, and a finished run ends at `now`. (The clock set's moment comes from the
// session when the frame leaves, not from the row.)
FoxRunRecord withRunRow(FoxRunRecord run, const FoxRow& ran, bool finished, const QDateTime& now);

}  // namespace tamrelo::hunt
