// How well "Fuchs prüfen" measures a fox clock's offset, and how long it takes: the hunt's
// driver checks a tamrelo-sim fox again and again, for foxes off by seconds or a day (said
// as a day out of step, not in the offset),
// crystals far off, and foxes that answer late (--delay). Not a test: it prints figures
// (goal: a fox that answers promptly measured within ±20 ms in at most 5 s from the
// check's configuration read on; one that answers late says how close it got). "clock
// took" is that measurement's time, "check took" the whole check's.
//
//   build/bench/clock/tamrelo_clock_check_bench [rounds]   (default 5 per fox)
//
// The simulator's pseudo-terminal carries a reply at once, not in the 17 ms its four
// lines take at 9600 baud: --delay 20 stands for a prompt fox on a real line.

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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace tamrelo;
using namespace std::chrono_literals;

constexpr auto kCheckTimeout = 20s;
constexpr double kGoalUncertaintyMs = 20;
constexpr double kGoalTookMs = 5000;
constexpr double kPerMillion = 1e-6;
constexpr double kDayMs = 86'400'000;

struct Fox {
  const char* name;
  long long offsetMs;
  int driftPpm;
  int delayMs;
  bool prompt;  // held to the goal
};

constexpr Fox kFoxes[] = {
    {"in step", 0, 0, 0, true},
    {"2.3 s ahead", 2300, 0, 0, true},
    {"0.7 s behind, losing 500 ppm", -700, -500, 0, true},
    {"0.4 s ahead, gaining 1500 ppm", 400, 1500, 0, true},
    {"a day ahead", 86'400'000, 0, 0, true},
    {"answers after 5 ms", 300, 0, 5, true},
    {"answers after 20 ms", -300, 0, 20, true},
    {"answers after 60 ms", 640, 0, 60, false},
    {"answers after 300 ms", -300, 0, 300, false},
    {"answers after 700 ms, 1.25 s ahead", 1250, 0, 700, false},
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir records;
  hunt::HuntPlan plan;
  plan.foxCount = 1;
  QStringList config;
  for (const int v : plan.configurationFor(1)) config << QString::number(v);

  std::printf("\"Fuchs prüfen\" against tamrelo-sim, %d checks per fox, budget %d ms\n", rounds,
              hunt::Hunt::kClockBeforeBudgetMs);
  std::printf("%-36s | %18s | %11s | %18s | %18s |\n", "fox", "± median (worst)",
              "error worst", "clock took median", "check took median");
  bool goalMet = true;
  int outsideTheirPlusMinus = 0;
  for (const Fox& fox : kFoxes) {
    test::SimProcess sim;
    const QStringList arguments{
        QStringLiteral("--delay"), QString::number(fox.delayMs), QStringLiteral("--fox"),
        QStringLiteral("offset=%1,drift=%2,config=%3")
            .arg(fox.offsetMs)
            .arg(fox.driftPpm)
            .arg(config.join(QLatin1Char(':')))};
    if (!sim.start(arguments)) {
      std::fprintf(stderr, "tamrelo-sim did not start: %s\n", qPrintable(sim.error()));
      return 1;
    }
    QElapsedTimer sinceStart;
    sinceStart.start();
    session::Session session;
    session.setPortName(sim.portPath());
    session.openPort();
    if (!session.SerialPortNG1->Active()) {
      std::fprintf(stderr, "port %s did not open\n", qPrintable(sim.portPath()));
      return 1;
    }
    hunt::Hunt hunt(session, records.filePath(QString::fromLatin1(fox.name)));
    hunt.begin(plan);
    std::vector<double> uncertainties;
    std::vector<double> took;
    std::vector<double> clockTook;
    qint64 configurationReadAtNs = 0;
    QElapsedTimer check;
    QObject::connect(&session, &session::Session::configurationRead, &session,
                     [&] { configurationReadAtNs = check.nsecsElapsed(); });
    double worstErrorMs = 0;
    int notFound = 0;
    for (int round = 0; round < rounds; ++round) {
      check.start();
      hunt.check();
      if (!test::waitUntil([&] { return !hunt.running(); }, kCheckTimeout)) {
        std::fprintf(stderr, "%s: check still running\n", fox.name);
        return 1;
      }
      const double ms = static_cast<double>(check.nsecsElapsed()) / 1e6;
      const auto& clockNow = hunt.record().rows.front().clockNow;
      if (!clockNow || clockNow->outcome != clock::ClockOffset::Outcome::Found) {
        ++notFound;
        continue;
      }
      // The simulator's clock started `offsetMs` ahead as it started, and drifts since.
      // Whole days are no part of the offset found: the fox's day is out of step instead.
      const double sinceMs = fox.driftPpm * kPerMillion * static_cast<double>(sinceStart.elapsed());
      const double days = std::round(static_cast<double>(fox.offsetMs) / kDayMs);
      const double truthMs = static_cast<double>(fox.offsetMs) - days * kDayMs + sinceMs;
      const double errorMs = clockNow->offsetMs - truthMs;
      if (std::abs(errorMs) > clockNow->uncertaintyMs + 1 || clockNow->dayOff.has_value() != (days != 0)) {
        ++outsideTheirPlusMinus;
      }
      worstErrorMs = std::max(worstErrorMs, std::abs(errorMs));
      uncertainties.push_back(clockNow->uncertaintyMs);
      took.push_back(ms);
      clockTook.push_back(ms - static_cast<double>(configurationReadAtNs) / 1e6);
    }
    if (uncertainties.empty()) {
      std::printf("%-36s | no offset found in %d checks\n", fox.name, rounds);
      goalMet = false;
      continue;
    }
    const double worstUncertainty = *std::max_element(uncertainties.begin(), uncertainties.end());
    const double worstTook = *std::max_element(took.begin(), took.end());
    const double worstClockTook = *std::max_element(clockTook.begin(), clockTook.end());
    const bool met =
        notFound == 0 && worstUncertainty <= kGoalUncertaintyMs && worstClockTook <= kGoalTookMs;
    if (fox.prompt && !met) goalMet = false;
    char plusMinus[40];
    char error[24];
    char tookText[40];
    char clockTookText[40];
    std::snprintf(plusMinus, sizeof plusMinus, "±%.1f (±%.1f) ms", median(uncertainties),
                  worstUncertainty);
    std::snprintf(error, sizeof error, "%.1f ms", worstErrorMs);
    std::snprintf(tookText, sizeof tookText, "%.0f (%.0f) ms", median(took), worstTook);
    std::snprintf(clockTookText, sizeof clockTookText, "%.0f (%.0f) ms", median(clockTook),
                  worstClockTook);
    std::printf("%-36s | %18s | %11s | %18s | %18s | %s\n", fox.name, plusMinus, error,
                clockTookText, tookText,
                fox.prompt ? (met ? "goal met" : "GOAL MISSED") : "how close it got");
  }
  std::printf("figures outside their own ± or with their day said wrongly: %d\n", outsideTheirPlusMinus);
  std::printf("prompt foxes within ±%.0f ms in at most %.0f ms: %s\n", kGoalUncertaintyMs,
              kGoalTookMs, goalMet ? "met" : "MISSED");
  return goalMet ? 0 : 1;
}
