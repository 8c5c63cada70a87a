// How well the clock test measures a transmitter's clock: the whole program's session
// polls tamrelo-sim, started at a known offset and rate, once per pair of them, all at
// the same time. Not a test: it prints figures.
//
// For each offset (-480, -37, 0, +37, +480 ms) and rate (-50, 0, +200 ppm), and for
// crystals far off (±400, ±2000 ppm): the error of the offset after 30 s, and of the rate
// after 2 and after 10 minutes, each with the ± the measurement gave it. Crystals too far
// off to follow (±5000 ppm) must end saying so.
//
//   build/bench/ui/tamrelo_clock_measurement_bench [minutes]   (default 10)

#include "bench_start.h"
#include "session/session.h"

#include <QCoreApplication>
#include <QProcess>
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
// The two goals are only printed beside the results; missing them does not change the exit code.
constexpr double kGoalOffsetMs = 2.0;
constexpr double kGoalRateSecondsPerDay = 0.5;
constexpr double kSecondsPerDay = 86400;

using tamrelo::clock::Measurement;

// One simulated transmitter with the session that polls it, and the three measurements copied from
// that session as time passes. It is held by pointer, as a QProcess can be neither copied nor
// moved. The session is declared after the simulator and so is destroyed before it.
struct Run {
  int offsetMs;
  int ratePpm;
  QProcess sim;
  std::unique_ptr<tamrelo::session::Session> session;
  Measurement atOffset, atEarlyRate, atEnd;
};

// True does not promise a rate: rateSecondsPerDay may still be empty and is checked separately.
bool measured(const Measurement& m) { return m.state == Measurement::State::Measured; }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
  // Three minutes at least, so that the final snapshot comes after the one at two minutes. Text
  // that is no number becomes 0 and ends here too.
  if (minutes < 3) {
    std::fprintf(stderr, "usage: %s [minutes >= 3]\n", argv[0]);
    return 2;
  }
  // Five offsets times three rates, plus six crystals far off: 21 simulators and sessions run side
  // by side.
  std::vector<std::pair<int, int>> clocks;  // offset, rate
  for (const int offset : {-480, -37, 0, 37, 480}) {
    for (const int rate : {-50, 0, 200}) clocks.emplace_back(offset, rate);
  }
  for (const auto& farOff : {std::pair{37, 400}, std::pair{-480, -400}, std::pair{-200, 2000},
                             std::pair{480, -2000}, std::pair{37, 5000}, std::pair{37, -5000}}) {
    clocks.push_back(farOff);
  }
  std::vector<std::unique_ptr<Run>> runs;
  for (const auto& [offset, rate] : clocks) {
    auto run = std::make_unique<Run>();
    run->offsetMs = offset;
    run->ratePpm = rate;
    // Has to be set before the simulator starts, and keeps its log out of the figures.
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
  QTimer tick;
  // A coarse timer may stray by 5 % of its interval, 12.5 ms at 250 ms.
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    for (auto& run : runs) run->session->pollClock();
  });
  tick.start(kPollIntervalMs);
  // Copies the current measurement of every run into the field named by the member pointer. The
  // sessions go on measuring afterwards, so each copy keeps the state of its moment.
  const auto snapshot = [&](Measurement Run::*field) {
    for (auto& run : runs) (*run).*field = run->session->measurement();
  };
  QTimer::singleShot(kOffsetAfterS * 1000, [&] { snapshot(&Run::atOffset); });
  QTimer::singleShot(kEarlyRateAfterS * 1000, [&] { snapshot(&Run::atEarlyRate); });
  // The last snapshot is taken before quit() ends the event loop, and with it the polling; all the
  // evaluation below works on the copies.
  QTimer::singleShot(minutes * 60 * 1000, [&] {
    snapshot(&Run::atEnd);
    app.quit();
  });
  app.exec();

  std::printf("clock test measurement against tamrelo-sim, %zu transmitters polled at once\n",
              runs.size());
  std::printf("%8s %6s | %24s | %28s | %28s\n", "offset", "rate", "offset error after 30 s",
              "rate error after 2 min", "rate error at the end");
  double worstOffset = 0;
  double worstRate = 0;
  int outsideTheirPlusMinus = 0;
  int tooFarOffNotSaid = 0;
  for (const auto& run : runs) {
    // Beyond the estimator's limit the right result is a refusal. Such a run is judged only by its
    // final state and skips the error figures below.
    if (std::abs(run->ratePpm) > tamrelo::clock::ClockOffsetEstimator::kMaxRatePpm) {
      const bool said = run->atEnd.state == Measurement::State::TooFarOff;
      if (!said) ++tooFarOffNotSaid;
      std::printf("%+6d ms %+4d ppm | %s\n", run->offsetMs, run->ratePpm,
                  said ? "too far off to measure, said so" : "TOO FAR OFF, NOT SAID");
      continue;
    }
    // These texts stay in the table when a measurement or its rate is missing.
    char a[40] = "not measured", b[40] = "no rate", c[40] = "no rate";
    if (measured(run->atOffset)) {
      // The clock drifts during the wait, so the true offset has moved too: 37 ms at +400 ppm
      // becomes 37 + 0.0004 * 30 * 1000 = 49 ms after 30 s.
      const double truth = run->offsetMs + run->ratePpm * 1e-6 * kOffsetAfterS * 1000;
      const double error = run->atOffset.offsetMs - truth;
      const bool outside = std::abs(error) > run->atOffset.offsetUncertaintyMs;
      std::snprintf(a, sizeof a, "%+.1f ms (±%.1f)%s", error, run->atOffset.offsetUncertaintyMs,
                    outside ? "*" : " ");
      worstOffset = std::max(worstOffset, std::abs(error));
      if (outside) ++outsideTheirPlusMinus;
    }
    // Parts per million turned into seconds gained a day: +200 ppm is 0.0002 * 86400 = 17.28 s.
    const double truthRate = run->ratePpm * 1e-6 * kSecondsPerDay;
    // Writes the error of one rate into `out` and counts it when it exceeds its own uncertainty.
    // Without a rate it leaves `out` and the count alone.
    const auto rateError = [&](const Measurement& m, char* out, std::size_t size) {
      if (!measured(m) || !m.rateSecondsPerDay) return;
      const double error = *m.rateSecondsPerDay - truthRate;
      const bool outside = std::abs(error) > m.rateUncertaintySecondsPerDay;
      std::snprintf(out, size, "%+.2f s/Tag (±%.2f)%s", error, m.rateUncertaintySecondsPerDay,
                    outside ? "*" : " ");
      if (outside) ++outsideTheirPlusMinus;
    };
    rateError(run->atEarlyRate, b, sizeof b);
    rateError(run->atEnd, c, sizeof c);
    // Only the rate at the end enters the worst figure; the early one counts just towards the
    // marked figures.
    if (measured(run->atEnd) && run->atEnd.rateSecondsPerDay) {
      worstRate = std::max(worstRate, std::abs(*run->atEnd.rateSecondsPerDay - truthRate));
    }
    std::printf("%+6d ms %+5d ppm | %24s | %28s | %28s\n", run->offsetMs, run->ratePpm, a, b, c);
  }
  // A clock can add up to three to this count: its offset, its early rate and its final rate.
  std::printf("figures outside their own ± (marked *): %d\n", outsideTheirPlusMinus);
  std::printf("clocks too far off not said so: %d\n", tooFarOffNotSaid);
  // Both worst figures cover only clocks that gave a measurement; those without one show in their
  // table rows.
  std::printf("worst: offset %.0f ms after 30 s (goal %.0f), rate %.1f s/Tag after %d min "
              "(goal %.1f after 10 min)\n",
              worstOffset, kGoalOffsetMs, worstRate, minutes, kGoalRateSecondsPerDay);
  // Each session is destroyed before its simulator is told to end, so none is left on a port that
  // nobody serves.
  for (auto& run : runs) {
    run->session.reset();
    run->sim.terminate();
    run->sim.waitForFinished();
  }
  return 0;
}
