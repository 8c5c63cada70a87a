#pragma once

#include "fox_on_cable.h"
#include "hunt_record.h"
#include "record_problem.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tamrelo::session {
class Session;
}

namespace tamrelo::hunt {

using session::Session;

// Prepares the foxes of a hunt one after another through the session's one queue, and
// checks them again at the start site. It keeps the hunt's record (hunt_record.h) and
// writes it to its record file after every change; the hunt window shows the record and
// forwards clicks. Whatever it learns from the line is a value; it writes no sentence.
//
// "Prepare" for fox k: find the fox clock's offset (several clock queries, at most
// kClockBeforeBudgetMs), set its clock on the PC's next second and check it (the
// session's clock set and its read-back), send the hunt's configuration with identifier
// k and check it (the session's read-back). The row is Prepared only when both checks
// hold; otherwise Failed with the step that did not complete.
// "Check" writes nothing: it reads the connected fox's configuration and clock and puts
// the result into the row of the hunt's fox on the cable (placeOnCable); any other fox
// changes no row (checkUnplaced says what was found).
// "SetClock" sets the connected fox's clock alone, as Prepare sets it (its offset, the set
// on the PC's next second, its check) without a configuration frame, and keeps it as a
// run of the hunt's fox on the cable (huntFoxOnCable); a fox that is none of the hunt's
// gets no clock set and changes no row (clockSetUnplaced says what was found).
//
// Every query, frame and clock set it asks of the session carries a token, and it takes
// only the answers that carry its own, in whatever order they come; what the fox holds
// is compared with the run's own row, whoever sent a frame meanwhile.
//
// While watching (the hunt window is open) and no step runs, it reads the connected
// fox's configuration once a second, after every step, and again at once while nothing
// answers, so that the window's line and its decisions follow the cable (cable()); a fox
// that answers after kSilenceForNewFoxMs of silence, or on a port that just opened, is a
// newly connected fox (newFoxConnected).
class Hunt : public QObject {
  Q_OBJECT

 public:
  // How long finding a fox clock's offset may take, before the clock set and in "Fuchs
  // prüfen": a prompt fox is found to a few milliseconds within it, a slow one as
  // narrowly as it allows.
  static constexpr int kClockBeforeBudgetMs = 5000;
  static constexpr int kWatchIntervalMs = 1000;
  static constexpr int kSilenceForNewFoxMs = 2000;
  // "Fuchs prüfen": a clock within this much of the PC's, with the whole of its ±, is
  // "geprüft".
  static constexpr int kCheckToleranceMs = 1000;

  // `recordFolder` holds the hunts' record files, one per hunt; it is made when the
  // first record is written.
  Hunt(Session& session, QString recordFolder, QObject* parent = nullptr);
  ~Hunt() override;

  // What became of reading the record folder.
  struct Loaded {
    enum class Outcome {
      Loaded,    // the newest hunt that can be read, with all its runs and rows
      NoRecord,  // no record file can be read: no hunt has begun
    };
    Outcome outcome = Outcome::NoRecord;
    QString path;  // Loaded
    // A record file that cannot be read: it is left as it is and passed over.
    struct Unreadable {
      QString path;
      RecordProblem reason;  // the system's reason, or what in the file is wrong
    };
    // The unreadable files not said before (or changed since): each is said once.
    std::vector<Unreadable> unreadable;
  };
  // Reads the record folder; the hunt begun last (by when its record says it was begun)
  // becomes the current one.
  Loaded loadLast();

  // A hunt the record folder holds, for choosing one to open again.
  struct Recorded {
    QString path;
    HuntRecord record;
  };
  // Every hunt of the record folder that can be read, the one begun last first.
  std::vector<Recorded> recordedHunts() const;
  // Makes the record at `path` the current hunt again; its changes go into that file.
  // Why not (the system's reason, or what in the file is wrong; StepRunning while a step
  // runs).
  std::optional<RecordProblem> open(const QString& path);

  bool begun() const;  // a hunt is current (loaded or begun)
  const HuntRecord& record() const;
  // The current hunt's record file; empty before a hunt.
  QString recordPath() const;

  // Begins a new hunt with rows 1..plan.foxCount all Open and a new record file; the old
  // files stay. Not while a step runs.
  void begin(const HuntPlan& plan);

  // "Toleranz am Ende": the current hunt's end tolerance becomes `ms` (within
  // kLeastEndToleranceMs..kLargestEndToleranceMs; another value changes nothing), kept in
  // its record file. Also while a step runs: it changes no step.
  void setEndTolerance(int ms);

  // Prepares the connected fox as fox `fox` (1..N). Ignored while a step runs. With the
  // port not open the row ends Failed (PortNotOpen) and nothing is sent.
  void prepare(int fox);
  // Checks the connected fox: its result goes into the row of the hunt's fox on the
  // cable. A fox that does not answer, answers unreadably or is none of this hunt's
  // changes no row: checkUnplaced says what was found. Ignored while a step runs.
  void check();
  // Sets the connected fox's clock: its run goes into the row of the hunt's fox on the
  // cable. A fox that does not answer, answers unreadably or is none of this hunt's gets
  // no clock set and changes no row: clockSetUnplaced says what was found. Ignored while
  // a step runs.
  void setClock();
  bool running() const;
  // The row a step runs on; none while none runs or while a check has not yet learnt
  // the identifier.
  std::optional<int> runningFox() const;

  // Asks the connected fox once a second while on and idle; off stops asking at once
  // (a running step finishes).
  void setWatching(bool on);
  bool watching() const;
  const ConnectedFox& connected() const;
  // The fox on the cable as last read, with the values it holds.
  const CableFox& cable() const;
  // Reads the fox on the cable now (its configuration), also while not watching;
  // cableRead tells what was found, once also when a read already waited. False, and
  // nothing is read or told, while a step runs.
  bool readCable();

 signals:
  // The record changed: a row (its number) or, with 0, the whole hunt (begun, loaded).
  void recordChanged(int fox);
  void runningChanged(bool running);
  void connectedChanged(const tamrelo::hunt::ConnectedFox& connected);
  // What readCable() found.
  void cableRead(const tamrelo::hunt::CableFox& cable);
  // A check whose fox could not be named ended without changing any row.
  void checkUnplaced(const tamrelo::hunt::CheckPlace& found);
  // A clock set whose fox could not be named ended without a set and without changing
  // any row.
  void clockSetUnplaced(const tamrelo::hunt::CheckPlace& found);
  // A fox newly answers while watching: the hunt window prepares it at once when its
  // "Angeschlossenen Fuchs gleich vorbereiten" is on. Emitted once per connection.
  void newFoxConnected();
  // Writing the record file failed (why) or succeeded again (none).
  void recordWritten(const QString& path,
                     const std::optional<tamrelo::hunt::RecordProblem>& failure);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tamrelo::hunt
