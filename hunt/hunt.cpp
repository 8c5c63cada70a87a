#include "hunt.h"

#include "fox_presence.h"
#include "fox_run.h"
#include "hunt_record_file.h"
#include "hunt_record_folder.h"
#include "run_history.h"
#include "session/session.h"
#include "session/session_log.h"
#include "link/serial_port_ng.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <utility>

namespace tamrelo::hunt {
namespace {

using Steady = std::chrono::steady_clock;

constexpr std::size_t kIdentifierField = static_cast<std::size_t>(ConfigurationField::Identifier);

}  // namespace

class Hunt::Impl {
 public:
  // Who asked a driver query of the session: its answers come in the order asked.
  struct Asked {
    enum class By { Run, Watch } by;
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
    connected.kind = portOpen ? ConnectedFox::Kind::NoFox : ConnectedFox::Kind::PortNotOpen;
  }

  bool portActive() const { return session.SerialPortNG1->Active(); }
  void carryOut(FoxRun::Action action);
  void startRun(FoxRun newRun);
  void showRun(const FoxRun& shown);
  void finishRun();
  void write();
  void setConnected(ConnectedFox fox);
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
  ConnectedFox connected;
  FoxPresence presence;
  std::optional<FoxRun> run;
  unsigned runNumber = 0;
  // The running run's place in record.runs once its fox is known, and when it began.
  std::optional<std::size_t> runIndex;
  QDateTime runStartedAt;
  bool clockSetAsked = false;  // the run asked for a clock set whose frame has not left
  std::deque<Asked> clocksAsked;
  std::deque<Asked> configurationsAsked;
  bool watchAsking = false;      // a watch query waits for its answer
  bool newFoxPending = false;    // its identifier is being asked for a newly connected fox
  QTimer* watchTimer;
  QTimer* askTimer;
  QTimer* deadlineTimer;
};

void Hunt::Impl::startRun(FoxRun newRun) {
  run.emplace(std::move(newRun));
  ++runNumber;
  runIndex.reset();
  runStartedAt = nowUtc();
  clockSetAsked = false;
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
      clocksAsked.push_back({Asked::By::Run, runNumber});
      session.readClock();
      break;
    case What::ReadConfiguration:
      configurationsAsked.push_back({Asked::By::Run, runNumber});
      session.readConfiguration();
      break;
    case What::SetClock:
      clockSetAsked = true;
      session.setClockFromPc();
      break;
    case What::SendConfiguration:
      session.sendConfiguration(action.frame);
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
  askTimer->stop();
  deadlineTimer->stop();
  const FoxRow& ran = finished.row();
  qCDebug(session::lcSession) << "hunt: fox" << ran.fox << "run ended, state" << static_cast<int>(ran.state)
                     << "step" << static_cast<int>(ran.failedStep);
  QPointer<Hunt> alive(&q);
  // What the run wrote or read is the identifier the fox holds now.
  if (ran.state == FoxRow::State::Prepared || ran.state == FoxRow::State::Checked) {
    setConnected({ConnectedFox::Kind::Fox, ran.fox});
  }
  if (!alive) return;
  showRun(finished);
  runIndex.reset();
  if (alive && !run) emit q.runningChanged(false);
}

void Hunt::Impl::write() {
  if (path.isEmpty()) return;
  const QString failure = writeHuntRecord(path, record);
  if (!failure.isEmpty()) qCWarning(session::lcSession) << "hunt record not written:" << path << failure;
  emit q.recordWritten(path, failure);
}

void Hunt::Impl::setConnected(ConnectedFox fox) {
  if (fox == connected) return;
  connected = fox;
  emit q.connectedChanged(connected);
}

void Hunt::Impl::watchTick() {
  if (!watching || run || !portActive() || watchAsking) return;
  watchAsking = true;
  clocksAsked.push_back({Asked::By::Watch, 0});
  session.readClock();
}

void Hunt::Impl::clockRead(const ClockReading& reading) {
  if (clocksAsked.empty()) return;  // another driver's
  const Asked asked = clocksAsked.front();
  clocksAsked.pop_front();
  const auto now = Steady::now();
  const bool answered = reading.outcome != ClockReading::Outcome::NoReply;
  if (asked.by == Asked::By::Run) {
    // The run's replies say a fox is there as well as the watch's: it is not new after.
    if (answered) {
      presence.answered(now);
    } else {
      presence.silent(now);
    }
    if (run && asked.run == runNumber) carryOut(run->clockRead(reading, now));
    return;
  }
  watchAsking = false;
  // Watching off stops asking at once: the answer to a query already asked starts
  // nothing.
  if (!portActive() || !watching) return;
  if (!answered) {
    presence.silent(now);
    setConnected({ConnectedFox::Kind::NoFox, 0});
    return;
  }
  if (!presence.answered(now)) return;
  setConnected({ConnectedFox::Kind::Unknown, 0});
  newFoxPending = true;
  watchAsking = true;
  configurationsAsked.push_back({Asked::By::Watch, 0});
  session.readConfiguration();
}

void Hunt::Impl::configurationRead(const ConfigurationReading& reading) {
  if (configurationsAsked.empty()) return;
  const Asked asked = configurationsAsked.front();
  configurationsAsked.pop_front();
  if (asked.by == Asked::By::Run) {
    if (run && asked.run == runNumber) carryOut(run->configurationRead(reading, Steady::now()));
    return;
  }
  watchAsking = false;
  QPointer<Hunt> alive(&q);
  if (reading.outcome == ConfigurationReading::Outcome::Read) {
    const auto identifier = reading.values.at(kIdentifierField);
    setConnected(identifier ? ConnectedFox{ConnectedFox::Kind::Fox, *identifier}
                            : ConnectedFox{ConnectedFox::Kind::Unknown, 0});
  }
  if (alive && std::exchange(newFoxPending, false) && watching && !run) emit q.newFoxConnected();
}

void Hunt::Impl::portChanged() {
  const bool open = portActive();
  if (open == portOpen) return;
  portOpen = open;
  if (open) {
    presence.portOpened(Steady::now());
    setConnected({ConnectedFox::Kind::NoFox, 0});
    watchTick();
    return;
  }
  newFoxPending = false;
  setConnected({ConnectedFox::Kind::PortNotOpen, 0});
  if (run) carryOut(run->portClosed(Steady::now()));
}

Hunt::Hunt(Session& session, QString recordFolder, QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>(*this, session, std::move(recordFolder))) {
  qRegisterMetaType<HuntRecord>("tamrelo::hunt::HuntRecord");
  qRegisterMetaType<FoxRow>("tamrelo::hunt::FoxRow");
  qRegisterMetaType<ConnectedFox>("tamrelo::hunt::ConnectedFox");
  Impl& d = *impl_;
  d.watchTimer->setInterval(kWatchIntervalMs);
  d.askTimer->setSingleShot(true);
  d.askTimer->setTimerType(Qt::PreciseTimer);
  d.deadlineTimer->setSingleShot(true);
  connect(d.watchTimer, &QTimer::timeout, this, [&d] { d.watchTick(); });
  connect(d.askTimer, &QTimer::timeout, this, [&d] {
    if (!d.run) return;
    d.clocksAsked.push_back({Impl::Asked::By::Run, d.runNumber});
    d.session.readClock();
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
    if (d.run) d.carryOut(d.run->clockChecked(check, Steady::now()));
  });
  connect(&session, &Session::configurationChecked, this, [&d](const ConfigurationCheck& check) {
    if (d.run) d.carryOut(d.run->configurationChecked(check, Steady::now()));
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

std::optional<QString> Hunt::open(const QString& path) {
  if (running()) return QStringLiteral("a step runs");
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

void Hunt::prepare(int fox) {
  Impl& d = *impl_;
  if (running() || !d.begun || fox < 1 || fox > d.record.plan.foxCount) return;
  d.startRun(FoxRun::prepare(d.record.plan, fox, std::chrono::milliseconds{kClockBeforeBudgetMs}));
}

void Hunt::check(int otherwiseFox) {
  Impl& d = *impl_;
  if (running() || !d.begun || otherwiseFox < 1 || otherwiseFox > d.record.plan.foxCount) return;
  d.startRun(FoxRun::check(d.record.plan, otherwiseFox,
                           std::chrono::milliseconds{kClockBeforeBudgetMs},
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

const ConnectedFox& Hunt::connected() const { return impl_->connected; }

}  // namespace tamrelo::hunt
