// What waiting for a pulled adapter costs, and how soon a returning one is open again.
// The adapter is a pseudo-terminal reached through a link, as a USB adapter through its
// stable name: unplugging closes the terminal and removes the link, plugging in makes a
// new terminal and the link anew. Not a test: it prints figures.
//
//   build/bench/ui/tamrelo_reopen_bench [seconds] [returns]     (default 60 and 10)

#include "bench_start.h"
#include "event_loop_cpu.h"
#include "app/startup.h"
#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"
#include "session/session.h"
#include "ui/texts/connection_line_text.h"
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using tamrelo::link::PseudoTerminal;

constexpr int kDefaultSeconds = 60;
constexpr int kDefaultReturns = 10;
constexpr int kReturnTimeoutMs = 10000;
constexpr int kSettleMs = 300;

// Turns the event loop until `done` holds; the milliseconds it took, or -1 on time-out.
qint64 msUntil(const std::function<bool()>& done, int timeoutMs = kReturnTimeoutMs) {
  QElapsedTimer waited;
  waited.start();
  if (!tamrelo::bench::waitUntil(done, std::chrono::milliseconds(timeoutMs))) return -1;
  return waited.elapsed();
}

std::unique_ptr<PseudoTerminal> plugIn(const QString& link) {
  std::string error;
  auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::Close, &error);
  if (!pty || !QFile::link(QString::fromStdString(pty->slavePath()), link)) {
    std::fprintf(stderr, "cannot make the adapter: %s\n", error.c_str());
    return nullptr;
  }
  return pty;
}

void pull(std::unique_ptr<PseudoTerminal>& pty, const QString& link) {
  QFile::remove(link);
  pty->closeMaster();
  pty.reset();
}

}  // namespace

int main(int argc, char** argv) {
  tamrelo::bench::Application app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
  const int returns = argc > 2 ? std::atoi(argv[2]) : kDefaultReturns;
  if (seconds <= 0 || returns <= 0) {
    std::fprintf(stderr, "usage: %s [seconds > 0] [returns > 0]\n", argv[0]);
    return 2;
  }
  QTemporaryDir dir;
  const QString link = dir.filePath(QStringLiteral("adapter"));

  tamrelo::session::Session session;
  tamrelo::ui::TForm1 form(&session);
  form.show();
  auto* port = session.SerialPortNG1;
  auto pty = plugIn(link);
  if (!pty) return 1;
  port->setCommPort(link);
  port->setActive(true);
  if (!port->Active()) {
    std::fprintf(stderr, "the adapter did not open\n");
    return 1;
  }

  std::printf("idle window, port open:      %6.2f %% of one core over %d s\n",
              tamrelo::bench::percentOfOneCore(seconds), seconds);
  pull(pty, link);
  if (msUntil([&] { return !port->Active(); }) < 0) {
    std::fprintf(stderr, "the hang-up was not noticed\n");
    return 1;
  }
  std::printf("adapter gone, waiting:       %6.2f %% of one core over %d s  (line: %s)\n",
              tamrelo::bench::percentOfOneCore(seconds), seconds,
              qPrintable(tamrelo::ui::connectionLineText(session.line()).whole()));

  std::vector<qint64> ms;
  for (int i = 0; i < returns; ++i) {
    // Plug in at a different moment of the reopen timer's second each time.
    msUntil([] { return false; }, kSettleMs + 97 * i % 1000);
    pty = plugIn(link);
    if (!pty) return 1;
    const qint64 took = msUntil([&] { return port->Active(); });
    if (took < 0) {
      std::fprintf(stderr, "the adapter did not open again within %d ms\n", kReturnTimeoutMs);
      return 1;
    }
    ms.push_back(took);
    pull(pty, link);
    if (msUntil([&] { return !port->Active(); }) < 0) return 1;
  }
  std::sort(ms.begin(), ms.end());
  std::printf("adapter back -> port open:   median %lld ms, max %lld ms over %d returns "
              "(goal: within 1200 ms)\n",
              static_cast<long long>(ms[ms.size() / 2]), static_cast<long long>(ms.back()),
              returns);
  return 0;
}
