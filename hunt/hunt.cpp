#include "hunt.h"

#include "fox_presence.h"
#include "fox_run.h"
#include "fox_wall_time.h"
#include "hunt_record_file.h"
#include "hunt_record_folder.h"
#include "run_history.h"
#include "session/read_back.h"
#include "session/session.h"
#include "session/session_log.h"
#include "link/serial_port_ng.h"

#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <map>
#include <utility>

namespace tamrelo::hunt {
namespace {

using Steady = std::chrono::steady_clock;
using protocol::RequestToken;

}  // namespace

class Hunt::Impl {
 public:
  // Who asked a driver query of the session; its answer carries the query's token.
  struct Asked {
    enum class By { Run, Watch, Cable } by;
    unsigned run = 0;  // the run's number, so that a late answer reaches no later run
  };

  Impl(Hunt& hunt, Session& s, QString f)
      : q(hunt),
        session(s),
        folder(std::move(f)),
        presence(std::chrono::milliseconds{kSilenceForNewFoxMs}),
        watchTimer(new QTimer(&hunt)),
        askTimer(new QTimer(&hunt)),
        deadlineTimer(new QTimer(&hunt)) {
    portOpen = session.SerialPortNG1->Active();
    cable.connected.kind = portOpen ? ConnectedFox::Kind::NoFox : ConnectedFox::Kind::PortNotOpen;
  }

  bool portActive() const { return session.SerialPortNG1->Active(); }
  void ask(Asked::By by, RequestToken token);
  void carryOut(FoxRun::Action action);
  void startRun(FoxRun newRun);
  void showRun(const FoxRun& shown);
  void finishRun();
  void write();
  void setCable(CableFox fox);
  // What a configuration read found on the cable; with the port closed, that.
  void cableAnswered(const ConfigurationReading& reading);
  void watchTick();
  void clockRead(const ClockReading& reading);
  void configurationRead(const ConfigurationReading& reading);
  void portChanged();
  void clockSetSent(const QDateTime& reachedAt);
  QDateTime nowUtc() const { return session.now().toUTC(); }
  void makeCurrent(HuntRecord loaded, const QString& from);

  Hunt& q;
  Session& session;
  QString folder;
  HuntRecord record;
  QString path;
  bool begun = false;
  bool watching = false;
  bool portOpen = false;
  CableFox cable;
  FoxPresence presence;
  std::optional<FoxRun> run;
  unsigned runNumber = 0;
  // The running run's place in record.runs once its fox is known, and when it began.
  std::optional<std::size_t> runIndex;
  QDateTime runStartedAt;
  bool clockSetAsked = false;  // the run asked for a clock set whose frame has not left
  std::map<RequestToken, Asked> asked;
  // The run's clock set and configuration frame: only their read-backs are its own.
  RequestToken runClockSet;
  RequestToken runFrame;
  bool watchAsking = false;  // a watch query waits for its answer
  bool cableAsking = false;  // a readCable query waits for its answer
  QTimer* watchTimer;
  QTimer* askTimer;
  QTimer* deadlineTimer;
};

void Hunt::Impl::ask(Asked::By by, RequestToken token) {
  // The session answers every query it was asked, by reply or as NoReply.
  if (token) asked[token] = {by, runNumber};
}

void Hunt::Impl::startRun(FoxRun newRun) {
  // Each fox's clock is read as the wall time it was set to.
  newRun.setFoxUtcOffsets(foxUtcOffsetsS(record, QTimeZone::systemTimeZone()));
  run.emplace(std::move(newRun));
  ++runNumber;
  runIndex.reset();
  runStartedAt = nowUtc();
  clockSetAsked = false;
  runClockSet = {};
  runFrame = {};
  emit q.runningChanged(true);
  carryOut(run->start(portActive(), Steady::now()));
}

void Hunt::Impl::carryOut(FoxRun::Action action) {
  if (!run) return;
  using What = FoxRun::Action::What;
  const auto now = Steady::now();
  askTimer->stop();
  switch (action.what) {
    case What::None:
      break;
    case What::ReadClock:
      if (action.at && *action.at > now) {
        askTimer->start(std::chrono::ceil<std::chrono::milliseconds>(*action.at - now));
        break;
      }
      ask(Asked::By::Run, session.readClock());
      break;
    case What::ReadConfiguration:
      ask(Asked::By::Run, session.readConfiguration());
      break;
    case What::SetClock:
      clockSetAsked = true;
      runClockSet = session.setClockFromPc();
      break;
    case What::SendConfiguration:
      runFrame = session.sendConfiguration(action.frame);
      break;
    case What::Finished:
      finishRun();
      return;
  }
  showRun(*run);
  if (!run) return;
  if (const auto deadline = run->deadline()) {
    deadlineTimer->start(std::chrono::ceil<std::chrono::milliseconds>(
        std::max(*deadline - Steady::now(), Steady::duration::zero())));
  } else {
    deadlineTimer->stop();
  }
}

// The run into the record as it stands now: its run record is made once its fox is
// known (a Check learns it from the configuration) and follows it to its end; the
// fox's row follows from its runs.
void Hunt::Impl::showRun(const FoxRun& shown) {
  const auto fox = shown.fox();
  if (!fox || *fox < 1 || *fox > static_cast<int>(record.rows.size())) return;
  const bool isNew = !runIndex;
  if (isNew) {
    FoxRunRecord started;
    started.fox = *fox;
    started.kind = shown.row().lastRun;
    started.startedAt = runStartedAt;
    record.runs.push_back(started);
    runIndex = record.runs.size() - 1;
  }
  FoxRunRecord& kept = record.runs.at(*runIndex);
  FoxRunRecord updated = withRunRow(kept, shown.row(), shown.finished(), nowUtc());
  if (!isNew && updated == kept) return;
  kept = std::move(updated);
  layOutRows(record);
  QPointer<Hunt> alive(&q);
  write();
  if (alive) emit q.recordChanged(*fox);
}

void Hunt::Impl::clockSetSent(const QDateTime& reachedAt) {
  // Only the set this run asked for: a "Stellen" of the main window is none of its own.
  if (!run || !std::exchange(clockSetAsked, false) || !runIndex) return;
  record.runs.at(*runIndex).clockSetAt = reachedAt.toUTC();
  write();
}

void Hunt::Impl::finishRun() {
  // No longer running when the final row is shown: a listener may start the next run.
  const FoxRun finished = std::move(*run);
  run.reset();
  clockSetAsked = false;
  runClockSet = {};
  runFrame = {};
  askTimer->stop();
  deadlineTimer->stop();
  const FoxRow& ran = finished.row();
  qCDebug(session::lcSession) << "hunt: fox" << ran.fox << "run ended, state" << static_cast<int>(ran.state)
                     << "step" << static_cast<int>(ran.failedStep);
  QPointer<Hunt> alive(&q);
  if (const auto& unplaced = finished.unplaced()) {
    qCDebug(session::lcSession) << "hunt: the checked fox is no fox of this hunt's rows, found"
                                << static_cast<int>(unplaced->found);
    if (ran.lastRun == FoxRow::Run::SetClock) {
      emit q.clockSetUnplaced(*unplaced);
    } else {
      emit q.checkUnplaced(*unplaced);
    }
  } else {
    showRun(finished);
  }
  if (!alive) return;
  runIndex.reset();
  if (run) return;
  emit q.runningChanged(false);
  // Whatever the step did or found, the line reads the cable again.
  if (alive) watchTick();
}

void Hunt::Impl::write() {
  if (path.isEmpty()) return;
  const std::optional<RecordProblem> failure = writeHuntRecord(path, record);
  if (failure) qCWarning(session::lcSession) << "hunt record not written:" << path << *failure;
  emit q.recordWritten(path, failure);
}

void Hunt::Impl::setCable(CableFox fox) {
  if (fox == cable) return;
  cable = fox;
  emit q.connectedChanged(cable.connected);
}

void Hunt::Impl::cableAnswered(const ConfigurationReading& reading) {
  if (!portActive()) {
    setCable({{ConnectedFox::Kind::PortNotOpen, 0}, {}});
    return;
  }
  setCable(cableFoxFrom(reading));
}

void Hunt::Impl::watchTick() {
  if (!watching || run || !portActive() || watchAsking) return;
  watchAsking = true;
  ask(Asked::By::Watch, session.readConfiguration());
}

void Hunt::Impl::clockRead(const ClockReading& reading) {
  const auto it = asked.find(reading.token);
  if (it == asked.end()) return;  // another driver's
  const Asked by = it->second;
  asked.erase(it);
  const auto now = Steady::now();
  // The run's replies say a fox is there as well as the watch's: it is not new after.
  if (reading.outcome != ClockReading::Outcome::NoReply) {
    presence.answered(now);
  } else {
    presence.silent(now);
  }
  if (run && by.by == Asked::By::Run && by.run == runNumber) carryOut(run->clockRead(reading, now));
}

void Hunt::Impl::configurationRead(const ConfigurationReading& reading) {
  const auto it = asked.find(reading.token);
  if (it == asked.end()) return;  // another driver's
  const Asked by = it->second;
  asked.erase(it);
  const auto now = Steady::now();
  const bool answered = reading.outcome != ConfigurationReading::Outcome::NoReply;
  if (!answered) presence.silent(now);
  QPointer<Hunt> alive(&q);
  switch (by.by) {
    case Asked::By::Run:
      if (answered) presence.answered(now);
      cableAnswered(reading);
      if (alive && run && by.run == runNumber) carryOut(run->configurationRead(reading, now));
      return;
    case Asked::By::Cable:
      cableAsking = false;
      if (answered) presence.answered(now);
      cableAnswered(reading);
      if (alive) emit q.cableRead(cable);
      return;
    case Asked::By::Watch:
      break;
  }
  watchAsking = false;
  // Watching off stops asking at once: the answer to a query already asked starts
  // nothing.
  if (!portActive() || !watching) return;
  const bool isNew = answered && presence.answered(now);
  cableAnswered(reading);
  if (!alive) return;
  if (isNew && watching && !run) emit q.newFoxConnected();
  // An unanswered read took the reply deadline already: the next fox plugged in is
  // asked at once, not a tick later.
  if (alive && !answered) watchTick();
}

void Hunt::Impl::portChanged() {
  const bool open = portActive();
  if (open == portOpen) return;
  portOpen = open;
  if (open) {
    presence.portOpened(Steady::now());
    setCable({{ConnectedFox::Kind::NoFox, 0}, {}});
    watchTick();
    return;
  }
  setCable({{ConnectedFox::Kind::PortNotOpen, 0}, {}});
  if (run) carryOut(run->portClosed(Steady::now()));
}

Hunt::Hunt(Session& session, QString recordFolder, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>(*this, session, std::move(recordFolder))) {
  qRegisterMetaType<HuntRecord>("tamrelo::hunt::HuntRecord");
  qRegisterMetaType<FoxRow>("tamrelo::hunt::FoxRow");
  qRegisterMetaType<ConnectedFox>("tamrelo::hunt::ConnectedFox");
  qRegisterMetaType<CableFox>("tamrelo::hunt::CableFox");
  qRegisterMetaType<CheckPlace>("tamrelo::hunt::CheckPlace");
  Impl& d = *impl_;
  d.watchTimer->setInterval(kWatchIntervalMs);
  d.askTimer->setSingleShot(true);
  d.askTimer->setTimerType(Qt::PreciseTimer);
  d.deadlineTimer->setSingleShot(true);
  connect(d.watchTimer, &QTimer::timeout, this, [&d] { d.watchTick(); });
  connect(d.askTimer, &QTimer::timeout, this, [&d] {
    if (d.run) d.ask(Impl::Asked::By::Run, d.session.readClock());
  });
  connect(d.deadlineTimer, &QTimer::timeout, this, [&d] {
    const auto now = Steady::now();
    if (d.run && d.run->deadline() && *d.run->deadline() <= now) {
      d.carryOut(d.run->timedOut(now));
    } else if (d.run && d.run->deadline()) {
      d.deadlineTimer->start(std::chrono::ceil<std::chrono::milliseconds>(*d.run->deadline() - now));
    }
  });
  connect(&session, &Session::clockRead, this, [&d](const ClockReading& r) { d.clockRead(r); });
  connect(&session, &Session::configurationRead, this,
          [&d](const ConfigurationReading& r) { d.configurationRead(r); });
  connect(&session, &Session::clockChecked, this, [&d](const ClockCheck& check) {
    if (d.run && check.answers(d.runClockSet)) d.carryOut(d.run->clockChecked(check, Steady::now()));
  });
  connect(&session, &Session::configurationChecked, this, [&d](const ConfigurationCheck& check) {
    if (!d.run || !check.answers(d.runFrame)) return;
    QPointer<Hunt> alive(&d.q);
    const ConfigurationReading held = session::heldReading(check);
    if (held.outcome != ConfigurationReading::Outcome::NoReply) d.cableAnswered(held);
    if (alive && d.run) d.carryOut(d.run->configurationChecked(check, Steady::now()));
  });
  connect(&session, &Session::lineChanged, this, [&d] { d.portChanged(); });
  connect(&session, &Session::clockSetSent, this,
          [&d](const QDateTime& reachedAt) { d.clockSetSent(reachedAt); });
}

Hunt::~Hunt() {
  // Nothing the session still reports reaches the driver once its state is gone.
  disconnect(&impl_->session, nullptr, this, nullptr);
}

void Hunt::Impl::makeCurrent(HuntRecord loaded, const QString& from) {
  record = std::move(loaded);
  path = from;
  begun = true;
  emit q.recordChanged(0);
}

Hunt::Loaded Hunt::loadLast() {
  Impl& d = *impl_;
  Loaded loaded;
  const std::vector<RecordFile> files = readRecordFolder(d.folder);
  const std::vector<FileStamp> reported = readReportedUnreadable(d.folder);
  for (const std::size_t i : unreportedUnreadable(files, reported)) {
    loaded.unreadable.push_back({files.at(i).path, files.at(i).read.error()});
  }
  if (const std::vector<FileStamp> now = unreadableStamps(files); now != reported) {
    const QString failure = writeReportedUnreadable(d.folder, now);
    // Not kept: the file is said once more at the next start, nothing worse.
    if (!failure.isEmpty()) qCWarning(session::lcSession) << "hunt folder:" << failure;
  }
  const auto newest = newestRecord(files);
  if (!newest) return loaded;
  loaded.outcome = Loaded::Outcome::Loaded;
  loaded.path = files.at(*newest).path;
  if (!running()) d.makeCurrent(files.at(*newest).read.value(), loaded.path);
  return loaded;
}

std::vector<Hunt::Recorded> Hunt::recordedHunts() const {
  std::vector<Recorded> hunts;
  for (const RecordFile& file : readRecordFolder(impl_->folder)) {
    if (file.read) hunts.push_back({file.path, file.read.value()});
  }
  std::stable_sort(hunts.begin(), hunts.end(), [](const Recorded& a, const Recorded& b) {
    return a.record.begunAt > b.record.begunAt;
  });
  return hunts;
}

std::optional<RecordProblem> Hunt::open(const QString& path) {
  if (running()) {
    RecordProblem refused;
    refused.kind = RecordProblem::Kind::StepRunning;
    return refused;
  }
  const auto read = readHuntRecord(path);
  if (!read) return read.error();
  impl_->makeCurrent(read.value(), path);
  return std::nullopt;
}

bool Hunt::begun() const { return impl_->begun; }

const HuntRecord& Hunt::record() const { return impl_->record; }

QString Hunt::recordPath() const { return impl_->path; }

void Hunt::begin(const HuntPlan& plan) {
  if (running()) return;
  Impl& d = *impl_;
  d.record = HuntRecord{plan, d.nowUtc(), {}, {}};
  layOutRows(d.record);
  d.begun = true;
  d.path = newHuntRecordPath(d.folder, d.record.begunAt);
  QPointer<Hunt> alive(this);
  d.write();
  if (alive) emit recordChanged(0);
}

void Hunt::setEndTolerance(int ms) {
  Impl& d = *impl_;
  if (!d.begun || ms < kLeastEndToleranceMs || ms > kLargestEndToleranceMs ||
      ms == d.record.plan.endToleranceMs) {
    return;
  }
  d.record.plan.endToleranceMs = ms;
  QPointer<Hunt> alive(this);
  d.write();
  if (alive) emit recordChanged(0);
}

void Hunt::prepare(int fox) {
  Impl& d = *impl_;
  if (running() || !d.begun || fox < 1 || fox > d.record.plan.foxCount) return;
  d.startRun(FoxRun::prepare(d.record.plan, fox, std::chrono::milliseconds{kClockBeforeBudgetMs}));
}

void Hunt::check() {
  Impl& d = *impl_;
  if (running() || !d.begun) return;
  d.startRun(FoxRun::check(d.record, std::chrono::milliseconds{kClockBeforeBudgetMs},
                           std::chrono::milliseconds{kCheckToleranceMs}));
}

void Hunt::setClock() {
  Impl& d = *impl_;
  if (running() || !d.begun) return;
  d.startRun(FoxRun::setClock(d.record, std::chrono::milliseconds{kClockBeforeBudgetMs}));
}

bool Hunt::running() const { return impl_->run.has_value(); }

std::optional<int> Hunt::runningFox() const {
  if (!impl_->run) return std::nullopt;
  return impl_->run->fox();
}

void Hunt::setWatching(bool on) {
  Impl& d = *impl_;
  if (on == d.watching) return;
  d.watching = on;
  if (!on) {
    d.watchTimer->stop();
    return;
  }
  d.watchTimer->start();
  d.watchTick();
}

bool Hunt::watching() const { return impl_->watching; }

const ConnectedFox& Hunt::connected() const { return impl_->cable.connected; }

const CableFox& Hunt::cable() const { return impl_->cable; }

bool Hunt::readCable() {
  Impl& d = *impl_;
  if (running()) return false;
  if (d.cableAsking) return true;
  d.cableAsking = true;
  d.ask(Impl::Asked::By::Cable, d.session.readConfiguration());
  return true;
}

}  // namespace tamrelo::hunt
