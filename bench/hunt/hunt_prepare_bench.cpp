// How long "Vorbereiten" takes per fox: five simulated foxes with clocks off by up to a
// few seconds, plugged in one after another on one port and each prepared through the
// hunt's driver, from prepare() to the row being "vorbereitet". Not a test: it prints
// figures (goal: median at most 4 s).
//
//   build/bench/session/tamrelo_hunt_prepare_bench [rounds]   (default 1 round of 5)

#include "link/serial_port_ng.h"
#include "hunt/hunt.h"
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

constexpr int kFoxes = 5;
constexpr int kOffsetsMs[kFoxes] = {2300, -700, 400, -4100, 90};
constexpr int kAwayMs = 300;
constexpr auto kRunTimeout = 30s;
constexpr double kGoalMedianMs = 4000;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;

  QStringList arguments{QStringLiteral("--away"), QString::number(kAwayMs)};
  for (const int offset : kOffsetsMs) {
    arguments << QStringLiteral("--fox") << QStringLiteral("offset=%1").arg(offset);
  }
  test::SimProcess sim;
  if (!sim.start(arguments)) {
    std::fprintf(stderr, "tamrelo-sim did not start: %s\n", qPrintable(sim.error()));
    return 1;
  }
  session::Session session;
  session.setPortName(sim.portPath());
  session.openPort();
  if (!session.SerialPortNG1->Active()) {
    std::fprintf(stderr, "port %s did not open\n", qPrintable(sim.portPath()));
    return 1;
  }
  QTemporaryDir records;
  hunt::Hunt hunt(session, records.path());
  hunt::HuntPlan plan;
  plan.foxCount = kFoxes;
  hunt.begin(plan);

  std::vector<double> tookMs;
  int failed = 0;
  for (int round = 0; round < rounds; ++round) {
    for (int fox = 1; fox <= kFoxes; ++fox) {
      if (round + fox > 1) {
        sim.next();
        if (!sim.waitForPluggedIn(fox)) {
          std::fprintf(stderr, "fox %d was not plugged in\n", fox);
          return 1;
        }
      }
      QElapsedTimer took;
      took.start();
      hunt.prepare(fox);
      if (!test::waitUntil([&] { return !hunt.running(); }, kRunTimeout)) {
        std::fprintf(stderr, "fox %d: still running after %lld s\n", fox,
                     static_cast<long long>(kRunTimeout.count()));
        return 1;
      }
      const double ms = static_cast<double>(took.nsecsElapsed()) / 1e6;
      const hunt::FoxRow& row = hunt.record().rows.at(static_cast<std::size_t>(fox - 1));
      const bool prepared = row.state == hunt::FoxRow::State::Prepared;
      // From the second round on the foxes were set by the first.
      std::printf("fox %d  %-8s %6.0f ms  clock before %+7.1f ms (started %+5d ms ahead%s)\n",
                  fox, prepared ? "prepared" : "FAILED", ms,
                  row.clockBefore ? row.clockBefore->offsetMs : 0.0, kOffsetsMs[fox - 1],
                  round > 0 ? ", set since" : "");
      if (!prepared) {
        ++failed;
        continue;
      }
      tookMs.push_back(ms);
    }
  }
  if (tookMs.empty()) {
    std::printf("no fox prepared\n");
    return 1;
  }
  std::sort(tookMs.begin(), tookMs.end());
  const double median = tookMs.size() % 2 == 1
                            ? tookMs[tookMs.size() / 2]
                            : (tookMs[tookMs.size() / 2 - 1] + tookMs[tookMs.size() / 2]) / 2;
  std::printf("prepare() to prepared, %zu foxes (%d failed): median %.0f ms, worst %.0f ms "
              "(goal: median <= %.0f ms) %s\n",
              tookMs.size(), failed, median, tookMs.back(), kGoalMedianMs,
              median <= kGoalMedianMs ? "met" : "MISSED");
  return failed == 0 ? 0 : 1;
}
