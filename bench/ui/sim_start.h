#pragma once

#include <QLatin1Char>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace tamrelo::bench {

// Starts tamrelo-sim (TAMRELO_SIM_PATH) with `args` in `sim` and returns the path of the
// port it serves, the last word of the first line it prints; empty, with a message on
// standard error, when it did not start. What the caller wants of the simulator's log
// (nothing, or its lines) is set on `sim` before.
inline QString startSimulator(QProcess& sim, const QStringList& args = {}) {
  constexpr int kStartTimeoutMs = 5000;
  sim.start(QStringLiteral(TAMRELO_SIM_PATH), args);
  if (!sim.waitForStarted(kStartTimeoutMs) || !sim.waitForReadyRead(kStartTimeoutMs)) {
    std::fprintf(stderr, "tamrelo-sim did not start\n");
    return {};
  }
  return QString::fromUtf8(sim.readLine()).trimmed().section(QLatin1Char(' '), -1);
}

}  // namespace tamrelo::bench
