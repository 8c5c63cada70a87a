#include "hunt.h"

#include "fox_presence.h"
#include "fox_run.h"
#include "hunt_record_file.h"
#include "session/read_back.h"
#include "session/session.h"
#include "session/session_log.h"
#include "link/serial_port_ng.h"

#include <QPointer>
#include <QTimer>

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
  run.emplace(std::move(newRun));
  ++runNumber;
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

// The run's row into the record: a Prepare's results replace the row's, a Check's
// leave what the Prepare found before ("Uhr vorher", the set's check).
void Hunt::Impl::showRun(const FoxRun& shown) {
  const auto fox = shown.fox();
  if (!fox || *fox < 1 || *fox > static_cast<int>(record.rows.size())) return;
  FoxRow& row = record.rows.at(static_cast<std::size_t>(*fox - 1));
  const FoxRow& ran = shown.row();
  FoxRow merged = row;
  merged.state = ran.state;
  merged.lastRun = ran.lastRun;
  merged.failedStep = ran.failedStep;
  merged.configuration = ran.configuration;
  merged.clockNow = ran.clockNow;
  if (ran.lastRun == FoxRow::Run::Prepare) {
    merged.clockBefore = ran.clockBefore;
    merged.clockSetCheck = ran.clockSetCheck;
  }
  merged.doneAt = shown.finished() ? std::optional<QDateTime>(session.now()) : std::nullopt;
  if (merged == row) return;
  row = std::move(merged);
  QPointer<Hunt> alive(&q);
  write();
  if (alive) emit q.recordChanged(*fox);
}

void Hunt::Impl::finishRun() {
  // No longer running when the final row is shown: a listener may start the next run.
  const FoxRun finished = std::move(*run);
  run.reset();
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
    emit q.checkUnplaced(*unplaced);
  } else {
    showRun(finished);
  }
  if (!alive || run) return;
  emit q.runningChanged(false);
  // Whatever the step did or found, the line reads the cable again.
  if (alive) watchTick();
}

void Hunt::Impl::write() {
  if (path.isEmpty()) return;
  const QString failure = writeHuntRecord(path, record);
  if (!failure.isEmpty()) qCWarning(session::lcSession) << "hunt record not written:" << path << failure;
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
}

Hunt::~Hunt() {
  // Nothing the session still reports reaches the driver once its state is gone.
  disconnect(&impl_->session, nullptr, this, nullptr);
}

Hunt::Loaded Hunt::loadLast() {
  Loaded loaded;
  const auto newest = newestHuntRecordPath(impl_->folder);
  if (!newest) return loaded;
  loaded.path = *newest;
  const auto read = readHuntRecord(*newest);
  if (!read) {
    loaded.outcome = Loaded::Outcome::Unreadable;
    loaded.reason = read.error();
    return loaded;
  }
  loaded.outcome = Loaded::Outcome::Loaded;
  if (!running()) {
    impl_->record = read.value();
    reopenInterruptedRows(impl_->record);
    impl_->path = *newest;
    impl_->begun = true;
    emit recordChanged(0);
  }
  return loaded;
}

bool Hunt::begun() const { return impl_->begun; }

const HuntRecord& Hunt::record() const { return impl_->record; }

QString Hunt::recordPath() const { return impl_->path; }

void Hunt::begin(const HuntPlan& plan) {
  if (running()) return;
  Impl& d = *impl_;
  d.record = HuntRecord{plan, d.session.now(), {}};
  for (int fox = 1; fox <= plan.foxCount; ++fox) {
    FoxRow row;
    row.fox = fox;
    d.record.rows.push_back(row);
  }
  d.begun = true;
  d.path = newHuntRecordPath(d.folder, d.record.begunAt);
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
  d.startRun(FoxRun::check(d.record.plan, std::chrono::milliseconds{kClockBeforeBudgetMs},
                           std::chrono::milliseconds{kCheckToleranceMs}));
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

void Hunt::readCable() {
  Impl& d = *impl_;
  if (running() || d.cableAsking) return;
  d.cableAsking = true;
  d.ask(Impl::Asked::By::Cable, d.session.readConfiguration());
}

}  // namespace tamrelo::hunt
