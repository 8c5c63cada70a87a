#include "port_search.h"

#include "search_log.h"
#include "link/serial_port_ng.h"
#include "protocol/frames.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace tamrelo::search {
namespace {

using Steady = std::chrono::steady_clock;
using Outcome = PortFinding::Outcome;

std::chrono::milliseconds msUntil(Steady::time_point moment) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(moment - Steady::now());
  return std::max(left, std::chrono::milliseconds(0));
}

}  // namespace

// One device being asked: its own component, and what it sent after the query.
struct PortSearch::Probe {
  std::unique_ptr<link::TSerialPortNG> port;
  Steady::time_point queryLeft{};
  QByteArray received;
  std::optional<link::PortState> refused;  // why the open failed
};

PortSearch::PortSearch(HeldPort held, QObject* parent)
    : QObject(parent), held_(std::move(held)), deadline_(new QTimer(this)) {
  setObjectName(QStringLiteral("PortSearch"));
  qRegisterMetaType<PortFinding>("tamrelo::search::PortFinding");
  qRegisterMetaType<PortSearchResult>("tamrelo::search::PortSearchResult");
  deadline_->setSingleShot(true);
  deadline_->setTimerType(Qt::PreciseTimer);
  connect(deadline_, &QTimer::timeout, this, [this] { deadlineReached(); });
}

PortSearch::~PortSearch() { cancel(); }

void PortSearch::start(const QStringList& names, DeviceKey key) {
  cancel();
  ++generation_;
  running_ = true;
  began_ = Steady::now();
  result_ = {};
  for (SearchTarget& target : searchTargets(names, key)) {
    result_.ports.push_back({std::move(target), Outcome::Asking, {}});
  }
  probes_.clear();
  probes_.resize(result_.ports.size());
  told_.assign(result_.ports.size(), false);
  qCDebug(lcSearch) << "port search: asking" << result_.ports.size() << "ports";

  std::optional<QString> heldDevice;
  if (held_) {
    if (const std::optional<QString> heldName = held_()) heldDevice = key(*heldName);
  }
  std::optional<Steady::time_point> lastQueryLeft;
  for (std::size_t i = 0; i < result_.ports.size(); ++i) {
    ask(i, heldDevice, key);
    if (probes_[i]) lastQueryLeft = probes_[i]->queryLeft;
  }
  deadline_->start(allDecided() ? std::chrono::milliseconds(0)
                                : msUntil(searchDeadline(began_, lastQueryLeft)));
  // Refused opens are told once the caller has its search running, not from inside
  // start(); the deadline tells whatever is left untold before it ends the search.
  const std::uint64_t generation = generation_;
  QMetaObject::invokeMethod(
      this, [this, generation] { if (generation == generation_) tellNews(); },
      Qt::QueuedConnection);
}

void PortSearch::ask(std::size_t index, const std::optional<QString>& heldDevice,
                     const DeviceKey& key) {
  const QString& name = result_.ports[index].port.name;
  // The program's own open port is not this search's to touch.
  if (heldDevice && key(name) == *heldDevice) {
    decide(index, Outcome::InUse);
    return;
  }
  auto probe = std::make_unique<Probe>();
  auto port = std::make_unique<link::TSerialPortNG>();
  port->setObjectName(QStringLiteral("PortSearch:") + name);
  const link::LineSettings& line = link::kTransmitterLine;
  port->setBaudRate(line.baudRate);
  port->setDataBits(line.dataBits);
  port->setStopBits(line.stopBits);
  port->setParityType(line.parity);
  port->setFlowControl(line.flowControl);
  port->setCommPort(name);
  Probe* p = probe.get();
  connect(port.get(), &link::TSerialPortNG::OnStateEvent, this,
          [this, p, index](const link::PortState& state) {
            if (state.kind == link::PortState::Kind::OpenFailed) p->refused = state;
            if (state.kind == link::PortState::Kind::HungUp) hungUp(index);
          });
  // A whole clock reply is handed over the moment its fourth line is in.
  port->ClusterEnds = [](const QByteArray& waiting) { return wholeClockReply(waiting); };
  port->OnRxClusterEvent = [this, index](link::TSerialPortNG*) { clusterCame(index); };

  port->setActive(true);
  if (!port->Active()) {
    const link::PortState refused = p->refused.value_or(link::PortState{});
    decide(index, outcomeOfOpenFailure(refused.code), refused.message);
    return;  // the component goes, and with it every trace of the open
  }
  // Stamped before the write: whatever began to arrive earlier is no answer to it.
  p->queryLeft = Steady::now();
  port->SendString(protocol::clockQueryFrame());
  p->port = std::move(port);
  probes_[index] = std::move(probe);
}

void PortSearch::clusterCame(std::size_t index) {
  Probe& p = *probes_[index];
  const QByteArray bytes = p.port->ReadNextClusterAsString();
  if (result_.ports[index].outcome != Outcome::Asking) return;
  // Bytes that waited in the line before the query went out (a greeting, noise at the
  // open) are not its answer.
  if (const auto firstByte = p.port->LastClusterFirstByteTime(); firstByte && *firstByte < p.queryLeft) {
    return;
  }
  p.received += bytes;
  if (!wholeClockReply(p.received)) return;
  decide(index, outcomeOfReply(p.received));
  if (allDecided()) deadline_->start(0);
  tellNews();
}

void PortSearch::hungUp(std::size_t index) {
  // The device went away: what it said before is its answer. Told with the others at the
  // deadline, since this comes from inside the component's own calls.
  const Probe* p = probes_[index].get();
  decide(index, outcomeOfReply(p != nullptr ? p->received : QByteArray()));
  if (allDecided()) deadline_->start(0);
}

void PortSearch::decide(std::size_t index, Outcome outcome, const QString& reason) {
  PortFinding& finding = result_.ports[index];
  if (finding.outcome != Outcome::Asking) return;
  finding.outcome = outcome;
  finding.reason = reason;
  if (const Probe* p = probes_[index].get(); p != nullptr && p->port) p->port->setActive(false);
  qCDebug(lcSearch) << "port search:" << finding;
}

bool PortSearch::allDecided() const {
  return std::none_of(result_.ports.begin(), result_.ports.end(),
                      [](const PortFinding& f) { return f.outcome == Outcome::Asking; });
}

void PortSearch::deadlineReached() {
  for (std::size_t i = 0; i < result_.ports.size(); ++i) {
    const Probe* p = probes_[i].get();
    decide(i, outcomeOfReply(p != nullptr ? p->received : QByteArray()));
  }
  // Every port is closed by now; their components go.
  probes_.clear();
  if (!tellNews()) return;
  running_ = false;
  qCDebug(lcSearch) << "port search ended after"
                     << std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() -
                                                                               began_)
                            .count()
                     << "ms";
  emit finished(result_);
}

bool PortSearch::tellNews() {
  const std::uint64_t generation = generation_;
  QPointer<PortSearch> alive(this);
  for (std::size_t i = 0; i < result_.ports.size(); ++i) {
    if (told_[i] || result_.ports[i].outcome == Outcome::Asking) continue;
    told_[i] = true;
    const PortFinding finding = result_.ports[i];
    emit portFound(finding);
    if (!alive || generation != generation_) return false;
  }
  return true;
}

void PortSearch::cancel() {
  if (!running_) return;
  deadline_->stop();
  ++generation_;
  running_ = false;
  // Each component closes its port as it goes.
  probes_.clear();
  qCDebug(lcSearch) << "port search cancelled";
}

}  // namespace tamrelo::search
