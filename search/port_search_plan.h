#pragma once

#include "link/port_list.h"
#include "link/serial_port_ng.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QDebug;

namespace tamrelo::search {

// The rules of a search for a transmitter, pure: which ports it asks and in what order,
// what a refused open and what a port's reply mean, and when it gives up. PortSearch
// (port_search.h) does the asking.

// COM1 to COM5: offered on every machine, whether the system reports them or not.
QStringList comOneToFive();

// Where the ports offered to the user, and asked by a search, come from. Tests offer
// their own, so that none of them reaches the machine's own ports.
struct PortOffer {
  QStringList fixedNames = comOneToFive();
  link::PortSource systemPorts = [] { return link::systemPorts(); };
};

// The names offered, in order: `fixedNames`, then each of `systemPorts` not among them.
QStringList offeredPortNames(const QStringList& fixedNames,
                             const std::vector<link::PortInfo>& systemPorts);

// One device a search asks, under the first name it was offered by.
struct SearchTarget {
  QString name;       // the name it is opened by
  QStringList names;  // every offered name that reaches it, `name` first
  bool operator==(const SearchTarget&) const = default;
};

// Which device a name reaches (link::sameDeviceKey; tests give their own).
using DeviceKey = std::function<QString(const QString& name)>;

// The devices `names` reach, each once, in the order of the first name that reaches
// it. An empty name reaches nothing.
std::vector<SearchTarget> searchTargets(const QStringList& names, const DeviceKey& key);

// What a search found on one device.
struct PortFinding {
  enum class Outcome {
    Asking,            // the query is out; no verdict yet
    FoxAnswers,        // a whole clock reply came
    NoReply,           // nothing came in time
    NotUnderstood,     // something came, but no clock reply (another device, noise)
    InUse,             // another program holds it (or this program's own open port)
    NotFound,          // no device answers to the name
    NoPermission,      // the user may not use the device
    NotASerialDevice,  // the name leads to a file or folder
    OpenFailed,        // refused for another reason, in `reason`
  };
  SearchTarget port;
  Outcome outcome = Outcome::Asking;
  QString reason;  // the system's own words (OpenFailed)
  bool operator==(const PortFinding&) const = default;
};

// What a search found, port by port in the order asked.
struct PortSearchResult {
  std::vector<PortFinding> ports;

  // The first port where a fox answers, by the name it was opened by.
  std::optional<QString> firstFox() const;
  // The finding for the device that `name` was offered for; null when none was.
  const PortFinding* findingFor(const QString& name) const;
  bool operator==(const PortSearchResult&) const = default;
};

// What a refused open means for the user.
PortFinding::Outcome outcomeOfOpenFailure(link::ProcessError::Code code);

// Whether `received`, what a port sent after the query, holds a whole clock reply (four
// lines): then its verdict need not wait for the deadline.
bool wholeClockReply(QByteArrayView received);
// What `received` means, once whole or at the deadline: four lines that read as a clock
// are a fox; anything else that came is not understood; nothing is no reply.
PortFinding::Outcome outcomeOfReply(const QByteArray& received);

// A search's one deadline for every port: this long after the last query left...
inline constexpr std::chrono::milliseconds kSearchReplyWaitMs{1500};
// ...but never later than this after the search began, however long the opens took.
inline constexpr std::chrono::milliseconds kSearchLongestMs{1900};
// With no query out (every open refused) the search ends when it began.
std::chrono::steady_clock::time_point searchDeadline(
    std::chrono::steady_clock::time_point began,
    std::optional<std::chrono::steady_clock::time_point> lastQueryLeft);

// For the log and for test messages.
QDebug operator<<(QDebug debug, PortFinding::Outcome outcome);
QDebug operator<<(QDebug debug, const PortFinding& finding);

}  // namespace tamrelo::search

Q_DECLARE_METATYPE(tamrelo::search::PortFinding)
Q_DECLARE_METATYPE(tamrelo::search::PortSearchResult)
