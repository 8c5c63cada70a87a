#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tamrelo::e2e {

// A running tamrelo-sim: a transmitter on a pseudo-terminal of its own.
class SimProcess {
 public:
  SimProcess() = default;
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Starts the simulator and waits for the port line; false (with error()) if it fails.
  bool start(const QStringList& arguments = {});
  // Ends it as a crash would: the line hangs up without any goodbye.
  void kill();

  const QString& portPath() const { return portPath_; }
  const QString& error() const { return error_; }

 private:
  QProcess process_;
  QString portPath_;
  QString error_;
};

}  // namespace tamrelo::e2e
