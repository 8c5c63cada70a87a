// How well the clock test measures a transmitter's clock: the whole program's session
// polls tamrelo-sim, started at a known offset and rate, once per pair of them, all at
// the same time. Not a test: it prints figures.
//
// For each offset (-480, -37, 0, +37, +480 ms) and rate (-50, 0, +200 ppm): the error of
// the offset after 30 s, and of the rate after 2 and after 10 minutes.
//
//   build/bench/ui/tamrelo_clock_measurement_bench [minutes]   (default 10)

#include "sim_start.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kPollIntervalMs = 250;
constexpr int kOffsetAfterS = 30;
constexpr int kEarlyRateAfterS = 120;
constexpr double kGoalOffsetMs = 2.0;
constexpr double kGoalRateSecondsPerDay = 0.5;
constexpr double kSecondsPerDay = 86400;

struct Run {
  int offsetMs;
  int ratePpm;
  QProcess sim;
  std::unique_ptr<tamrelo::session::Session> session;
  QString atOffset, atEarlyRate, atEnd;
};

// "Abweichung +37 ms (±2), Gang +17,3 s/Tag" into its numbers.
bool parse(const QString& text, double* offset, double* rate) {
  static const QRegularExpression line(
      QStringLiteral("^Abweichung ([+-]\\d+) ms \\(±\\d+\\)(?:, Gang ([+-]\\d+,\\d) s/Tag)?$"));
  const QRegularExpressionMatch m = line.match(text);
  if (!m.hasMatch()) return false;
  *offset = m.captured(1).toDouble();
  *rate = m.captured(2).isEmpty() ? NAN : QString(m.captured(2)).replace(',', '.').toDouble();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
  if (minutes < 3) {
    std::fprintf(stderr, "usage: %s [minutes >= 3]\n", argv[0]);
    return 2;
  }
  std::vector<std::unique_ptr<Run>> runs;
  for (const int offset : {-480, -37, 0, 37, 480}) {
    for (const int rate : {-50, 0, 200}) {
      auto run = std::make_unique<Run>();
      run->offsetMs = offset;
      run->ratePpm = rate;
      run->sim.setStandardErrorFile(QProcess::nullDevice());
      const QString port = tamrelo::bench::startSimulator(
          run->sim, {QStringLiteral("--clock-offset"), QString::number(offset),
                     QStringLiteral("--drift"), QString::number(rate)});
      if (port.isEmpty()) return 1;
      run->session = std::make_unique<tamrelo::session::Session>();
      run->session->setPortName(port);
      run->session->openPort();
      runs.push_back(std::move(run));
    }
  }
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    for (auto& run : runs) run->session->pollClock();
  });
  tick.start(kPollIntervalMs);
  const auto snapshot = [&](QString Run::*field) {
    for (auto& run : runs) (*run).*field = run->session->measurementText();
  };
  QTimer::singleShot(kOffsetAfterS * 1000, [&] { snapshot(&Run::atOffset); });
  QTimer::singleShot(kEarlyRateAfterS * 1000, [&] { snapshot(&Run::atEarlyRate); });
  QTimer::singleShot(minutes * 60 * 1000, [&] {
    snapshot(&Run::atEnd);
    app.quit();
  });
  app.exec();

  std::printf("clock test measurement against tamrelo-sim, %zu transmitters polled at once\n",
              runs.size());
  std::printf("%8s %6s | %22s | %22s | %22s\n", "offset", "rate", "offset error after 30 s",
              "rate error after 2 min", "rate error at the end");
  double worstOffset = 0;
  double worstRate = 0;
  for (const auto& run : runs) {
    double offset = NAN, rate = NAN, offsetEnd = NAN, rateEarly = NAN, rateEnd = NAN;
    char a[32] = "not measured", b[32] = "no rate", c[32] = "no rate";
    if (parse(run->atOffset, &offset, &rate)) {
      const double truth = run->offsetMs + run->ratePpm * 1e-6 * kOffsetAfterS * 1000;
      std::snprintf(a, sizeof a, "%+.0f ms", offset - truth);
      worstOffset = std::max(worstOffset, std::abs(offset - truth));
    }
    const double truthRate = run->ratePpm * 1e-6 * kSecondsPerDay;
    if (parse(run->atEarlyRate, &offsetEnd, &rateEarly) && !std::isnan(rateEarly)) {
      std::snprintf(b, sizeof b, "%+.1f s/Tag", rateEarly - truthRate);
    }
    if (parse(run->atEnd, &offsetEnd, &rateEnd) && !std::isnan(rateEnd)) {
      std::snprintf(c, sizeof c, "%+.1f s/Tag", rateEnd - truthRate);
      worstRate = std::max(worstRate, std::abs(rateEnd - truthRate));
    }
    std::printf("%+6d ms %+4d ppm | %22s | %22s | %22s\n", run->offsetMs, run->ratePpm, a, b, c);
  }
  std::printf("worst: offset %.0f ms after 30 s (goal %.0f), rate %.1f s/Tag after %d min "
              "(goal %.1f after 10 min)\n",
              worstOffset, kGoalOffsetMs, worstRate, minutes, kGoalRateSecondsPerDay);
  for (auto& run : runs) {
    run->session.reset();
    run->sim.terminate();
    run->sim.waitForFinished();
  }
  return 0;
}
