#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

namespace tamrelo::bench {

// Runs the event loop for `seconds` and returns the share of one core this process used
// meanwhile (all threads), in percent.
inline double percentOfOneCore(int seconds) {
  constexpr int kMsPerSecond = 1000;
  const auto cpuSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  QElapsedTimer wall;
  const double cpuBefore = cpuSeconds();
  wall.start();
  QTimer::singleShot(seconds * kMsPerSecond, qApp, &QCoreApplication::quit);
  QApplication::exec();
  const double wallSeconds = static_cast<double>(wall.elapsed()) / kMsPerSecond;
  return 100.0 * (cpuSeconds() - cpuBefore) / wallSeconds;
}

}  // namespace tamrelo::bench
