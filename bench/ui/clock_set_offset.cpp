// How close "Stellen" brings a transmitter's clock to the PC's: N clock sets through the
// program's own main window against tamrelo-sim, each clicked at a random moment of the
// second. The simulator logs, for every set, what the frame carries minus the PC's time
// of day when the frame's last byte arrived over the line. Not a test: it prints figures,
// for the way Stellen works and, as a reference, for a frame of the PC clock fields sent
// at once.
//
//   build/bench/ui/tamrelo_clock_set_offset [sets]     (default 100 of each)

#include "bench_start.h"
#include "app/startup.h"
#include "link/serial_port_ng.h"
#include "protocol/clock_set_timing.h"
#include "protocol/frames.h"
#include "session/session.h"
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

using tamrelo::bench::runFor;
using tamrelo::bench::waitUntil;

constexpr int kDefaultSets = 100;
constexpr int kSetLoggedTimeoutMs = 5000;
constexpr int kMillisecondsPerSecond = 1000;
constexpr double kGoalP99Ms = 10.0;
constexpr int kTransferBeforeSetMaxMs = 15;

struct Figures {
  double medianMs = 0;
  double p99Ms = 0;
  double maxMs = 0;
  double meanSignedMs = 0;
};

Figures figuresOf(std::vector<int> offsets) {
  Figures f;
  if (offsets.empty()) return f;
  double sum = 0;
  std::vector<int> magnitudes;
  for (int o : offsets) {
    sum += o;
    magnitudes.push_back(std::abs(o));
  }
  std::sort(magnitudes.begin(), magnitudes.end());
  const auto at = [&](double q) {
    const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(magnitudes.size()))) - 1;
    return static_cast<double>(magnitudes[std::min(i, magnitudes.size() - 1)]);
  };
  f.medianMs = at(0.5);
  f.p99Ms = at(0.99);
  f.maxMs = magnitudes.back();
  f.meanSignedMs = sum / static_cast<double>(offsets.size());
  return f;
}

void print(const char* way, const std::vector<int>& offsets, int sets) {
  const Figures f = figuresOf(offsets);
  std::printf("%-36s %4zu/%d sets  |offset| median %6.1f ms  p99 %6.1f ms  max %6.1f ms  (mean %+7.1f ms)\n",
              way, offsets.size(), sets, f.medianMs, f.p99Ms, f.maxMs, f.meanSignedMs);
}

}  // namespace

int main(int argc, char** argv) {
  tamrelo::bench::Application app(argc, argv);
  const int sets = argc > 1 ? std::atoi(argv[1]) : kDefaultSets;
  if (sets <= 0) {
    std::fprintf(stderr, "usage: %s [sets > 0]\n", argv[0]);
    return 2;
  }

  QProcess sim;
  std::vector<int> logged;
  QString pending;
  const QRegularExpression offsetPattern(QStringLiteral("clock-set frame .* offset ([+-]\\d+) ms against"));
  QObject::connect(&sim, &QProcess::readyReadStandardError, [&] {
    pending += QString::fromUtf8(sim.readAllStandardError());
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
      const QRegularExpressionMatch m = offsetPattern.match(pending.left(end));
      if (m.hasMatch()) logged.push_back(m.captured(1).toInt());
      pending.remove(0, end + 1);
    }
  });
  const QString port = tamrelo::bench::startSimulator(sim);
  if (port.isEmpty()) return 1;

  tamrelo::session::Session session;
  tamrelo::ui::TForm1 form(&session);
  form.show();
  session.setPortName(port);
  session.openPort();
  if (!session.SerialPortNG1->Active()) {
    std::fprintf(stderr, "could not open %s\n", qPrintable(port));
    return 1;
  }
  runFor(std::chrono::milliseconds(kMillisecondsPerSecond));  // the PC clock fields have been written

  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pause(0, kMillisecondsPerSecond - 1);

  // One set: a pause of random length puts the click at a random moment of the second.
  const auto measure = [&](const std::function<void()>& click) -> std::vector<int> {
    std::vector<int> offsets;
    for (int i = 0; i < sets; ++i) {
      runFor(std::chrono::milliseconds(pause(random)));
      const std::size_t before = logged.size();
      click();
      if (!waitUntil([&] { return logged.size() > before; },
                     std::chrono::milliseconds(kSetLoggedTimeoutMs))) {
        std::fprintf(stderr, "set %d: the simulator logged no clock set\n", i + 1);
        continue;
      }
      offsets.push_back(logged.back());
    }
    return offsets;
  };

  const std::vector<int> stellen = measure([&] { form.Button1->click(); });
  // "Übertragen" clicked 0 to 15 ms before the set falls due: its frame is on the line
  // beside the set's.
  std::uniform_int_distribution<int> beforeDue(0, kTransferBeforeSetMaxMs);
  const std::vector<int> besideTransfer = measure([&] {
    const tamrelo::protocol::ClockSetTiming plan = tamrelo::protocol::planClockSet(
        session.now(), session.SerialPortNG1->BaudRate(), tamrelo::protocol::kClockSetFrameBytes);
    form.Button1->click();
    const auto dueMs = std::chrono::duration_cast<std::chrono::milliseconds>(plan.delay).count();
    QTimer::singleShot(std::max<long long>(0, dueMs - beforeDue(random)), Qt::PreciseTimer, &form,
                       [&] { form.Button2->click(); });
  });
  const std::vector<int> atOnce = measure([&] {
    const auto frame = tamrelo::protocol::buildClockSetFrame(
        {form.Edit2->text(), form.Edit3->text(), form.Edit4->text(), form.Edit5->text()});
    if (frame) session.SerialPortNG1->SendString(frame.value());
  });

  std::printf("clock sets against tamrelo-sim at %d baud, clicks at random moments (seed %u)\n",
              session.SerialPortNG1->BaudRate(), seed);
  print("Stellen (on the PC's next second):", stellen, sets);
  print("Stellen, Uebertragen 0-15 ms before:", besideTransfer, sets);
  print("reference (PC clock fields at once):", atOnce, sets);
  std::printf("goal: p99 |offset| <= %.0f ms on an idle machine\n", kGoalP99Ms);
  sim.terminate();
  sim.waitForFinished();
  return 0;
}
