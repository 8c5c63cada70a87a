#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tamrelo::test {

// A running tamrelo-sim: a transmitter on a pseudo-terminal of its own.
class SimProcess {
 public:
  SimProcess() = default;
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // The environment the simulator starts in (a faked clock, a time zone); the test's own
  // unless set.
  void setEnvironment(const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
  }
  // Starts the simulator and waits for the port line; false (with error()) if it fails.
  bool start(const QStringList& arguments = {});
  // Ends it as a crash would: the line hangs up without any goodbye.
  void kill();

  const QString& portPath() const { return portPath_; }
  const QString& error() const { return error_; }

  // Several foxes on the one port (started with --fox ...). Each wait takes the line
  // that says fox `fox` (from 1) was plugged in, or pulled, from among those after the
  // line the last wait took, so that a fox plugged in twice is waited for twice. The
  // program under test keeps running meanwhile; false when no such line came in time.
  static constexpr int kFoxTimeoutMs = 15000;
  bool waitForPluggedIn(int fox, int timeoutMs = kFoxTimeoutMs);
  bool waitForPulled(int fox, int timeoutMs = kFoxTimeoutMs);
  // Commands: pull the fox plugged in and plug in the next after the simulator's
  // --away; pull it and plug in none; pull it and plug in fox `fox` (from 1).
  void next();
  void pull();
  void plug(int fox);

 private:
  bool waitForLine(const QString& line, int timeoutMs);
  void command(const QByteArray& line);

  QProcess process_;
  QString portPath_;
  QString error_;
  QStringList lines_;     // what the simulator said after its port line
  qsizetype waited_ = 0;  // lines_ before this were taken by a wait or passed over
};

}  // namespace tamrelo::test
