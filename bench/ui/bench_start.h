#pragma once

// The start the program's benchmarks share: Qt's offscreen platform unless another is
// chosen, the application set up as the program sets itself up, tamrelo-sim, and the
// tests' way of turning the event loop until something holds.

#include "app/startup.h"
#include "tests/support/wait_until.h"

#include <QApplication>
#include <QLatin1Char>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace tamrelo::bench {

using test::runFor;
using test::waitUntil;

// Qt's offscreen platform, unless QT_QPA_PLATFORM names another: a benchmark needs no
// display. Made before the application, which reads it.
struct OffscreenPlatform {
  OffscreenPlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  }
};

// The application of a benchmark of the program: offscreen, with the program's title,
// window icon and desktop entry.
class Application : private OffscreenPlatform, public QApplication {
 public:
  Application(int& argc, char** argv) : QApplication(argc, argv) {
    app::initialiseApplication();
  }
};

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
