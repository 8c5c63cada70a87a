/*
 * Runs the simulator as a child process and learns its port from the first line it prints. The
 * port path is set only when start() returns true; otherwise the error text says why.
 */
#include "sim_process.h"

#include <QElapsedTimer>

namespace tamrelo::e2e {
namespace {

constexpr int kStartTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;
const QString kPortLinePrefix = QStringLiteral("tamrelo-sim: port ");

}  // namespace

SimProcess::~SimProcess() {
  if (process_.state() != QProcess::NotRunning) {
    // Asks the process to end first and kills it only if it is still running after 3 s.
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
  while (!process_.canReadLine()) {
    // Time already spent is taken off, so output arriving in pieces cannot stretch the limit:
    // after 1200 ms, 3800 ms remain.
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

}  // namespace tamrelo::e2e
