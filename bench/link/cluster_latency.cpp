// Writes replies into a pseudo-terminal, each its own cluster, and prints how long after
// the moment the cluster rule allows (n * 1.1 + 250 ms after the first byte) the reply
// reached OnRxClusterEvent. Goal: 99th percentile under 5 ms.
//
//   link_cluster_latency [replies=50] [gap_ms=350]

#include "link/pseudo_terminal.h"
#include "link/serial_port_ng.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tamrelo::link::PseudoTerminal;
using tamrelo::link::TSerialPortNG;

namespace {

constexpr int kReplyBytes = 12;
constexpr double kCharDelayMs = 1.1;
constexpr double kExtraDelayMs = 250.0;

// Nearest rank: the value at position ceil(p/100 * n) of the sorted copy, counted from 1. With 50
// values p50 is the 25th and p99 the 50th (ceil 49.5), so the maximum. `values` must not be empty.
double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * values.size()));
  return values[std::min(values.size(), std::max<std::size_t>(rank, 1)) - 1];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int replies = argc > 1 ? std::atoi(argv[1]) : 50;
  const int gapMs = argc > 2 ? std::atoi(argv[2]) : 350;
  // The gap has to exceed the 263.2 ms threshold (12 * 1.1 + 250), or neighbouring replies would
  // run into one cluster. Text that is no number reads as 0 and ends here too.
  if (replies <= 0 || gapMs <= 300) {
    std::fprintf(stderr, "usage: %s [replies>0] [gap_ms>300]\n", argv[0]);
    return 2;
  }

  std::string error;
  auto pty = PseudoTerminal::create(PseudoTerminal::SlaveSide::KeepOpen, &error);
  if (!pty) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  TSerialPortNG port;
  port.setCommPort(QString::fromStdString(pty->slavePath()));
  port.setActive(true);
  if (!port.Active()) {
    std::fprintf(stderr, "cannot open %s\n", pty->slavePath().c_str());
    return 1;
  }

  std::vector<Clock::time_point> delivered;
  std::vector<int> sizes;
  // The time is taken before the read, so that reading does not count as lateness.
  port.OnRxClusterEvent = [&](TSerialPortNG* sender) {
    delivered.push_back(Clock::now());
    sizes.push_back(static_cast<int>(sender->ReadNextClusterAsString().size()));
    if (static_cast<int>(delivered.size()) == replies) QCoreApplication::quit();
  };

  // The far end writes on its own schedule, as a transmitter would.
  std::vector<Clock::time_point> written(static_cast<std::size_t>(replies));
  std::thread writer([&] {
    const Clock::time_point start = Clock::now() + 100ms;
    for (int i = 0; i < replies; ++i) {
      // Each wake-up is reckoned from `start`, so delays do not add up over the run.
      std::this_thread::sleep_until(start + i * std::chrono::milliseconds(gapMs));
      written[static_cast<std::size_t>(i)] = Clock::now();
      pty->write(std::string(kReplyBytes, static_cast<char>('0' + i % 10)));
    }
  });
  // Ends the loop when clusters are missing: by default after 55 * 350 = 19250 ms, while the last
  // reply is written at about 17250 ms.
  QTimer::singleShot(std::chrono::milliseconds((replies + 5) * gapMs), &app, &QCoreApplication::quit);
  app.exec();
  writer.join();

  // Deliveries are matched to writes by index alone, which needs equal counts here and whole
  // replies below.
  if (static_cast<int>(delivered.size()) != replies) {
    std::fprintf(stderr, "expected %d clusters, got %zu\n", replies, delivered.size());
    return 1;
  }
  const double thresholdMs = kReplyBytes * kCharDelayMs + kExtraDelayMs;
  std::vector<double> lateMs;
  for (int i = 0; i < replies; ++i) {
    const auto i_ = static_cast<std::size_t>(i);
    if (sizes[i_] != kReplyBytes) {
      std::fprintf(stderr, "cluster %d has %d bytes, not %d\n", i, sizes[i_], kReplyBytes);
      return 1;
    }
    // A reply delivered 265.0 ms after its write is 1.8 ms late; a negative figure means it came
    // before the threshold.
    const std::chrono::duration<double, std::milli> delay = delivered[i_] - written[i_];
    lateMs.push_back(delay.count() - thresholdMs);
  }
  std::printf("replies: %d x %d bytes, %d ms apart; rule threshold %.1f ms\n", replies,
              kReplyBytes, gapMs, thresholdMs);
  std::printf("delivery after threshold: median %.2f ms, p99 %.2f ms, min %.2f ms, max %.2f ms\n",
              percentile(lateMs, 50), percentile(lateMs, 99),
              *std::min_element(lateMs.begin(), lateMs.end()),
              *std::max_element(lateMs.begin(), lateMs.end()));
  // Lateness does not change the exit code; only a run that could not be measured fails.
  return 0;
}
