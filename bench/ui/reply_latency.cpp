// How soon a reply reaches its fields, and how often the clock test's rows change.
// Not a test: it prints figures.
//
// 1. From a reply's last byte to its fields: the whole program on a pseudo-terminal
//    whose far end this program plays; "Zeit holen", the reply written at once, and the
//    time from the write of its last byte until "RealTimeClock"'s last field shows it.
// 2. Row updates per second: the clock test polls tamrelo-sim, which answers at once.
//
//   build/bench/ui/tamrelo_reply_latency [replies] [seconds]   (default 100, 10)

#include "bench_start.h"
#include "app/startup.h"
#include "link/pseudo_terminal.h"
#include "session/session.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using tamrelo::bench::runFor;
using tamrelo::bench::waitUntil;

using Clock = std::chrono::steady_clock;

constexpr int kDefaultReplies = 100;
constexpr int kDefaultSeconds = 10;
constexpr std::chrono::milliseconds kReplyTimeoutMs{3000};
constexpr double kGoalLatencyMs = 5.0;
constexpr double kGoalUpdatesPerSecond = 4.0;

double quantile(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
  return values[std::min(i, values.size() - 1)];
}

int replyToField(int replies) {
  std::string error;
  const auto line = tamrelo::link::PseudoTerminal::create(
      tamrelo::link::PseudoTerminal::SlaveSide::KeepOpen, &error);
  if (!line) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  tamrelo::app::Program program;
  tamrelo::ui::TForm1* form = program.Form1();
  form->show();
  program.Session()->setPortName(QString::fromStdString(line->slavePath()));
  program.Session()->openPort();
  if (!program.Session()->SerialPortNG1->Active()) {
    std::fprintf(stderr, "could not open %s\n", line->slavePath().c_str());
    return 1;
  }
  Clock::time_point shownAt;
  QObject::connect(form->Edit11, &QLineEdit::textChanged, [&] { shownAt = Clock::now(); });

  std::vector<double> latenciesMs;
  for (int i = 0; i < replies; ++i) {
    form->Edit11->setText(QStringLiteral("--"));
    form->Button3->click();  // "Zeit holen"
    // The port writes from the event loop: keep it turning while the query comes.
    std::string query;
    waitUntil(
        [&] {
          query += line->read(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
          return !query.empty();
        },
        kReplyTimeoutMs);
    if (query != "A") {
      std::fprintf(stderr, "reply %d: no query\n", i + 1);
      continue;
    }
    const std::string second = std::to_string(i % 60);
    shownAt = {};
    line->write("3\r\n9\r\n5\r\n" + second + "\r\n");
    const Clock::time_point written = Clock::now();
    if (!waitUntil([&] { return form->Edit11->text() == QString::fromStdString(second); },
                   kReplyTimeoutMs)) {
      std::fprintf(stderr, "reply %d: never shown\n", i + 1);
      continue;
    }
    latenciesMs.push_back(std::chrono::duration<double, std::milli>(shownAt - written).count());
  }
  if (latenciesMs.empty()) return 1;
  std::printf("reply's last byte to its fields, %zu/%d replies:  median %6.2f ms  p99 %6.2f ms  "
              "max %6.2f ms   (goal: under %.0f ms plus one paint)\n",
              latenciesMs.size(), replies, quantile(latenciesMs, 0.5), quantile(latenciesMs, 0.99),
              quantile(latenciesMs, 1.0), kGoalLatencyMs);
  return 0;
}

int rowUpdates(int seconds) {
  QProcess sim;
  sim.setStandardErrorFile(QProcess::nullDevice());
  const QString port = tamrelo::bench::startSimulator(sim);
  if (port.isEmpty()) return 1;
  tamrelo::app::Program program;
  program.Form1()->show();
  program.Session()->setPortName(port);
  program.Session()->openPort();
  int updates = 0;
  QObject::connect(program.Session(), &tamrelo::session::Session::clockTestPcClock,
                   [&] { ++updates; });
  program.Form1()->RTCTest1->trigger();
  program.Form3()->Button2->click();  // "Start"
  QElapsedTimer polled;
  polled.start();
  runFor(std::chrono::seconds(seconds));
  const double elapsedS = static_cast<double>(polled.elapsed()) / 1000.0;
  program.Form3()->Button3->click();  // "Stop"
  std::printf("clock test row updates with a prompt transmitter: %d in %.1f s = %.2f per second   "
              "(goal %.1f)\n",
              updates, elapsedS, updates / elapsedS, kGoalUpdatesPerSecond);
  sim.terminate();
  sim.waitForFinished();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tamrelo::bench::Application app(argc, argv);
  const int replies = argc > 1 ? std::atoi(argv[1]) : kDefaultReplies;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : kDefaultSeconds;
  if (replies <= 0 || seconds <= 0) {
    std::fprintf(stderr, "usage: %s [replies > 0] [seconds > 0]\n", argv[0]);
    return 2;
  }
  const int first = replyToField(replies);
  const int second = rowUpdates(seconds);
  return first != 0 ? first : second;
}
