// The program's CPU use while the clock test window polls a simulated transmitter
// that answers every query: the figure that tells whether polling for an hour in the
// field costs the laptop's battery anything. Not a test: it prints figures.
//
//   build/bench/ui/tamrelo_poll_cpu [seconds]     (default 60)

#include "bench_start.h"
#include "event_loop_cpu.h"
#include "app/startup.h"
#include "link/serial_port_ng.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kDefaultSeconds = 60;
constexpr int kIdleSeconds = 5;

}  // namespace

int main(int argc, char** argv) {
  tamrelo::bench::Application app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: %s [seconds > 0]\n", argv[0]);
    return 2;
  }

  QProcess sim;
  sim.setStandardErrorFile(QProcess::nullDevice());
  const QString port = tamrelo::bench::startSimulator(sim);
  if (port.isEmpty()) return 1;

  tamrelo::app::Program program;
  program.Form1()->show();
  program.Form1()->Schnittstelle1->trigger();
  program.Form2()->ComboBox1->setEditText(port);
  program.Form2()->Button1->click();
  if (!program.Session()->SerialPortNG1->Active()) {
    std::fprintf(stderr, "could not open %s\n", qPrintable(port));
    return 1;
  }

  const double idle = tamrelo::bench::percentOfOneCore(kIdleSeconds);

  int repliesShown = 0;
  QObject::connect(program.Form3()->Edit8, &QLineEdit::textChanged, [&] { ++repliesShown; });
  program.Form1()->RTCTest1->trigger();
  program.Form3()->Button2->click();  // "Start"
  const double polling = tamrelo::bench::percentOfOneCore(seconds);
  program.Form3()->Button3->click();

  std::printf("idle, main window only (%d s):     %.2f %% of one core\n", kIdleSeconds, idle);
  std::printf("clock test polling (%d s):         %.2f %% of one core (goal: under 1 %%)\n", seconds,
              polling);
  std::printf("transmitter seconds shown changing: %d times\n", repliesShown);
  sim.terminate();
  sim.waitForFinished();
  return 0;
}
