#pragma once

#include "port_search_plan.h"
#include "link/port_name.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace tamrelo::search {

// Asks ports, all at the same time, whether a transmitter answers: each device its own
// serial component with the transmitter's line settings, opened, sent the clock query "A"
// (one byte, nothing else), listened to until a whole clock reply is in, and closed. One
// deadline for all (searchDeadline), so a search ends within two seconds however many
// ports it asks. A port that cannot be opened is found so at once and said so in its
// finding, never reported otherwise. Nothing is sent to any port outside a search.
class PortSearch : public QObject {
  Q_OBJECT

 public:
  // The port the program itself holds open, if any: a search leaves it alone and finds
  // it in use.
  using HeldPort = std::function<std::optional<QString>()>;

  explicit PortSearch(HeldPort held = {}, QObject* parent = nullptr);
  ~PortSearch() override;  // cancels

  // Asks the devices `names` reach, each once (searchTargets by `key`). A search still
  // running is cancelled first. Signals nothing before it returns.
  void start(const QStringList& names, DeviceKey key = link::sameDeviceKey);
  // Stops a running search: every port it opened is closed when this returns, and it
  // signals nothing more.
  void cancel();
  bool running() const { return running_; }
  // Every port asked, in order, with what is known so far (Asking while it waits).
  const PortSearchResult& result() const { return result_; }

 signals:
  // A port's verdict, the moment it is known: a refused open at once, a whole reply
  // when it is in, silence at the deadline.
  void portFound(const tamrelo::search::PortFinding& finding);
  // Every port has its verdict and is closed again.
  void finished(const tamrelo::search::PortSearchResult& result);

 private:
  struct Probe;

  void ask(std::size_t index, const std::optional<QString>& heldDevice, const DeviceKey& key);
  void clusterCame(std::size_t index);
  void hungUp(std::size_t index);
  // Records the verdict and closes the port, unless it has one already.
  void decide(std::size_t index, PortFinding::Outcome outcome, const QString& reason = {});
  bool allDecided() const;
  void deadlineReached();
  // Emits `portFound` for each verdict not yet told, in the order asked; false when a
  // listener ended this search meanwhile.
  bool tellNews();

  HeldPort held_;
  QTimer* deadline_;
  PortSearchResult result_;
  std::vector<std::unique_ptr<Probe>> probes_;  // one for each of result_.ports
  std::vector<bool> told_;                       // portFound emitted, for each of them
  std::chrono::steady_clock::time_point began_{};
  bool running_ = false;
  // Counts the searches started and cancelled: a listener may end the search it hears.
  std::uint64_t generation_ = 0;
};

}  // namespace tamrelo::search
