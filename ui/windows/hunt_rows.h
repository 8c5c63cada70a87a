#pragma once

#include <QDateTime>
#include <optional>

#include "protocol/frames.h"
#include "protocol/result.h"
#include "hunt/hunt_record.h"
#include "hunt/hunt_schedule.h"

namespace tamrelo::ui {

// The hunt window's decisions, apart from the window so that tests feed them values.

// A row that needs no more work: "vorbereitet" or "geprüft".
bool foxDone(const hunt::FoxRow& row);

// Preparing such a row again is asked first ("Noch einmal?").
inline bool askBeforePreparing(const hunt::FoxRow& row) { return foxDone(row); }

// How many foxes of the hunt are done.
int foxesDone(const hunt::HuntRecord& record);

// "Neue Jagd" asks first when a fox of the current hunt is done: its work would be left
// behind unasked.
inline bool askBeforeNewHunt(const hunt::HuntRecord& record) { return foxesDone(record) > 0; }

// The fox to select after a step on fox `after`: the next one below it that is not done,
// else the first not done from the top; none when every fox is done. A row that runs
// counts as not done.
std::optional<int> nextFoxToDo(const hunt::HuntRecord& record, int after);

// The hunt's start (hunt::recordStart) lies a second or more before `now`: the hunt window
// warns, a fox accepts it. A start that is no date is said as such instead.
bool startIsPast(const hunt::HuntStart& start, const QDateTime& now);

// Why the main window's fields make no hunt: a field that would make no frame byte (the
// same error "Übertragen" shows), or no foxes at all.
struct HuntPlanError {
  std::optional<protocol::TextError> field;  // none: the number of foxes is 0
};

// The hunt's values from the main window's fields, checked as "Übertragen" checks them
// (the transmitter identifier's field too, although each fox gets its own).
protocol::Result<hunt::HuntPlan, HuntPlanError> huntPlanFrom(
    const protocol::ConfigFields& fields);

}  // namespace tamrelo::ui
