// How soon the hunt window's line names the fox on the cable after a swap: two
// simulated foxes of one hunt (identifiers 1 and 2) take turns on one port while the
// hunt watches, once pulled for a moment only (no silence the watch hears), once for
// three seconds. From the simulator's "plugged in" to Hunt::connected() naming the new
// fox. Not a test: it prints figures (goal: at most 1.5 s every time).
//
//   build/bench/hunt/tamrelo_cable_follow_bench [swaps]   (default 6 for each gap)

#include "hunt/hunt.h"
#include "link/serial_port_ng.h"
#include "session/session.h"
#include "tests/support/sim_process.h"
#include "tests/support/wait_until.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace tamrelo;
using namespace std::chrono_literals;

constexpr int kAwayMs[] = {300, 3000};
constexpr auto kGiveUp = 10s;
constexpr double kGoalMs = 1500;

QString foxItems(const hunt::HuntPlan& plan, int fox) {
  QStringList values;
  for (const int v : plan.configurationFor(fox)) values << QString::number(v);
  return QStringLiteral("config=") + values.join(':');
}

// The swaps' times in ms, or none when a fox was not named within kGiveUp.
bool measure(int awayMs, int swaps, std::vector<double>& tookMs) {
  hunt::HuntPlan plan;
  plan.foxCount = 2;
  test::SimProcess sim;
  if (!sim.start({"--away", QString::number(awayMs), "--fox", foxItems(plan, 1), "--fox",
                  foxItems(plan, 2)})) {
    std::fprintf(stderr, "tamrelo-sim did not start: %s\n", qPrintable(sim.error()));
    return false;
  }
  session::Session session;
  session.setPortName(sim.portPath());
  session.openPort();
  QTemporaryDir records;
  hunt::Hunt hunt(session, records.path());
  hunt.begin(plan);
  hunt.setWatching(true);
  const auto names = [&](int fox) {
    return hunt.connected() == hunt::ConnectedFox{hunt::ConnectedFox::Kind::Fox, fox};
  };
  if (!test::waitUntil([&] { return names(1); }, kGiveUp)) return false;
  for (int swap = 0; swap < swaps; ++swap) {
    const int fox = swap % 2 == 0 ? 2 : 1;
    sim.next();
    if (!sim.waitForPluggedIn(fox)) return false;
    QElapsedTimer took;
    took.start();
    if (!test::waitUntil([&] { return names(fox); }, kGiveUp)) {
      std::fprintf(stderr, "away %d ms: fox %d not named within %lld s\n", awayMs, fox,
                   static_cast<long long>(kGiveUp.count()));
      return false;
    }
    tookMs.push_back(static_cast<double>(took.nsecsElapsed()) / 1e6);
    // Some time on the cable, anywhere in the watch's second.
    test::runFor(std::chrono::milliseconds(700 + 130 * swap));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int swaps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
  bool met = true;
  for (const int away : kAwayMs) {
    std::vector<double> tookMs;
    if (!measure(away, swaps, tookMs)) return 1;
    std::sort(tookMs.begin(), tookMs.end());
    const double median = tookMs[tookMs.size() / 2];
    const bool ok = tookMs.back() <= kGoalMs;
    met = met && ok;
    std::printf("pulled for %4d ms: %zu swaps, the line names the new fox after median %.0f ms, "
                "worst %.0f ms (goal: <= %.0f ms) %s\n",
                away, tookMs.size(), median, tookMs.back(), kGoalMs, ok ? "met" : "MISSED");
  }
  return met ? 0 : 1;
}
