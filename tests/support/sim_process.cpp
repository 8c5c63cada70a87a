/*
 * Runs tamrelo-sim as a child process and talks to it through its standard input and output.
 * start() has to come first: it takes the port path from the first output line. After that
 * command() sends one line at a time, and waitForLine() looks for the lines the simulator prints.
 */
#include "sim_process.h"

#include "wait_until.h"

#include <QElapsedTimer>

namespace tamrelo::test {
namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;
constexpr int kWriteTimeoutMs = 3000;
const QString kPortLinePrefix = QStringLiteral("tamrelo-sim: port ");

}  // namespace

SimProcess::~SimProcess() {
  if (process_.state() != QProcess::NotRunning) {
    // terminate() lets the simulator end by itself; it is killed only if it still runs after 3 s.
    process_.terminate();
    if (!process_.waitForFinished(kStopTimeoutMs)) kill();
  }
}

bool SimProcess::start(const QStringList& arguments) {
  // The simulator logs every frame on stderr; the tests read only its port line.
  process_.setStandardErrorFile(QProcess::nullDevice());
  process_.start(QStringLiteral(TAMRELO_SIM_PATH), arguments);
  if (!process_.waitForStarted(kStartTimeoutMs)) {
    error_ = process_.errorString();
    return false;
  }
  QElapsedTimer waited;
  waited.start();
  // waitForReadyRead() can return on part of a line, hence the loop. All rounds share the 5 s:
  // after 1200 ms, 3800 ms are left.
  while (!process_.canReadLine()) {
    const int left = kStartTimeoutMs - static_cast<int>(waited.elapsed());
    if (left <= 0 || !process_.waitForReadyRead(left)) {
      error_ = QStringLiteral("no port line from tamrelo-sim");
      return false;
    }
  }
  const QString line = QString::fromUtf8(process_.readLine()).trimmed();
  if (!line.startsWith(kPortLinePrefix)) {
    error_ = QStringLiteral("unexpected first line: ") + line;
    return false;
  }
  portPath_ = line.mid(kPortLinePrefix.size());
  return true;
}

void SimProcess::kill() {
  process_.kill();
  process_.waitForFinished(kStopTimeoutMs);
}

bool SimProcess::waitForPluggedIn(int fox, int timeoutMs) {
  return waitForLine(QStringLiteral("tamrelo-sim: fox %1 plugged in").arg(fox), timeoutMs);
}

bool SimProcess::waitForPulled(int fox, int timeoutMs) {
  return waitForLine(QStringLiteral("tamrelo-sim: fox %1 pulled").arg(fox), timeoutMs);
}

void SimProcess::next() { command("next"); }
void SimProcess::pull() { command("pull"); }
void SimProcess::plug(int fox) { command("plug " + QByteArray::number(fox)); }

// waited_ is the index of the first line not yet looked at, and it moves past each line compared,
// the match included. A line that came before the call still counts, but one passed over is used
// up: waiting for "pulled" skips a "plugged in" printed before it.
bool SimProcess::waitForLine(const QString& line, int timeoutMs) {
  return waitUntil(
      [&] {
        // Takes what has come without waiting, so that the event loop runs in between.
        if (!process_.canReadLine()) process_.waitForReadyRead(0);
        while (process_.canReadLine()) lines_ << QString::fromUtf8(process_.readLine()).trimmed();
        while (waited_ < lines_.size()) {
          if (lines_.at(waited_++) == line) return true;
        }
        return false;
      },
      std::chrono::milliseconds(timeoutMs));
}

void SimProcess::command(const QByteArray& line) {
  process_.write(line + '\n');
  process_.waitForBytesWritten(kWriteTimeoutMs);
}

}  // namespace tamrelo::test
