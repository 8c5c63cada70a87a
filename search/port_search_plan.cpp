/*
 * Works out which devices a port search asks, what their answers mean and when waiting ends,
 * without touching a port itself. Names are folded into one target per device; PortSearch opens
 * each target, hands a failed open to outcomeOfOpenFailure and received bytes to wholeClockReply
 * and outcomeOfReply. searchDeadline yields the one moment at which ports still silent are judged.
 * Nothing is remembered between calls, so results depend only on the arguments.
 */
#include "port_search_plan.h"

#include "protocol/clock_reply.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_complete.h"
#include "protocol/request_mode.h"

#include <QDebug>
#include <QDebugStateSaver>

#include <algorithm>
#include <map>

namespace tamrelo::search {
namespace {

using Outcome = PortFinding::Outcome;
using Steady = std::chrono::steady_clock;

constexpr int kComPortsOffered = 5;

const char* outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Asking:
      return "asking";
    case Outcome::FoxAnswers:
      return "a fox answers";
    case Outcome::NoReply:
      return "no reply";
    case Outcome::NotUnderstood:
      return "a reply that is no clock";
    case Outcome::InUse:
      return "in use";
    case Outcome::NotFound:
      return "not found";
    case Outcome::NoPermission:
      return "no permission";
    case Outcome::NotASerialDevice:
      return "not a serial device";
    case Outcome::OpenFailed:
      return "open failed";
  }
  return "?";
}

}  // namespace

QStringList comOneToFive() {
  QStringList names;
  for (int n = 1; n <= kComPortsOffered; ++n) names << QStringLiteral("COM%1").arg(n);
  return names;
}

QStringList offeredPortNames(const QStringList& fixedNames,
                             const std::vector<link::PortInfo>& systemPorts) {
  QStringList names = fixedNames;
  for (const link::PortInfo& port : systemPorts) {
    // Checks the growing list, so a port the system reports twice is still added once; the
    // comparison is case-sensitive.
    if (!names.contains(port.name)) names << port.name;
  }
  return names;
}

std::vector<SearchTarget> searchTargets(const QStringList& names, const DeviceKey& key) {
  std::vector<SearchTarget> targets;
  std::map<QString, std::size_t> byDevice;  // device key -> index in targets
  for (const QString& name : names) {
    if (name.isEmpty()) continue;
    const QString device = key(name);
    if (const auto known = byDevice.find(device); known != byDevice.end()) {
      QStringList& others = targets[known->second].names;
      if (!others.contains(name)) others << name;
      continue;
    }
    // The map holds an index, not a reference, because push_back may move the targets. The size
    // before the push is the slot the new target takes.
    byDevice.emplace(device, targets.size());
    targets.push_back({name, {name}});
  }
  return targets;
}

std::optional<QString> PortSearchResult::firstFox() const {
  const auto fox = std::find_if(ports.begin(), ports.end(), [](const PortFinding& finding) {
    return finding.outcome == Outcome::FoxAnswers;
  });
  if (fox == ports.end()) return std::nullopt;
  return fox->port.name;
}

const PortFinding* PortSearchResult::findingFor(const QString& name) const {
  for (const PortFinding& finding : ports) {
    // Searches all names of the device, so an alias finds it too. The pointer leads into `ports`
    // and lasts only until that vector changes.
    if (finding.port.names.contains(name)) return &finding;
  }
  return nullptr;
}

PortFinding::Outcome outcomeOfOpenFailure(link::ProcessError::Code code) {
  using Code = link::ProcessError::Code;
  switch (code) {
    case Code::NotFound:
      return Outcome::NotFound;
    case Code::InUse:
      return Outcome::InUse;
    case Code::PermissionDenied:
      return Outcome::NoPermission;
    case Code::NotASerialDevice:
      return Outcome::NotASerialDevice;
    default:
      return Outcome::OpenFailed;
  }
}

bool wholeClockReply(QByteArrayView received) {
  return protocol::replyComplete(received, protocol::expectedReplyLines(protocol::kClockReply));
}

PortFinding::Outcome outcomeOfReply(const QByteArray& received) {
  // Must come before the completeness test, which would otherwise turn silence into NotUnderstood.
  if (received.isEmpty()) return Outcome::NoReply;
  if (!wholeClockReply(received)) return Outcome::NotUnderstood;
  // The buffer only wraps lines wider than it is: a clock's lines are a few digits, and
  // a line that needs wrapping is no clock line anyway.
  protocol::ReplyBuffer reply([](QStringView) { return 0; });
  reply.add(received);
  return protocol::readClockReply(reply) ? Outcome::FoxAnswers : Outcome::NotUnderstood;
}

Steady::time_point searchDeadline(Steady::time_point began,
                                  std::optional<Steady::time_point> lastQueryLeft) {
  if (!lastQueryLeft) return began;
  // With queries last sent 100 ms after the start, the search ends at 1600 ms; sent at 600 ms, the
  // sum of 2100 ms is cut to 1900 ms.
  return std::min(*lastQueryLeft + kSearchReplyWaitMs, began + kSearchLongestMs);
}

QDebug operator<<(QDebug debug, PortFinding::Outcome outcome) {
  // Restores the caller's spacing and quoting on return; without it nospace() and noquote() would
  // carry over to whatever is logged next.
  const QDebugStateSaver saver(debug);
  debug.nospace().noquote() << outcomeName(outcome);
  return debug;
}

QDebug operator<<(QDebug debug, const PortFinding& finding) {
  const QDebugStateSaver saver(debug);
  debug.nospace().noquote() << finding.port.names.join(QStringLiteral(" = ")) << ": "
                            << outcomeName(finding.outcome);
  if (!finding.reason.isEmpty()) debug << " (" << finding.reason << ')';
  return debug;
}

}  // namespace tamrelo::search
