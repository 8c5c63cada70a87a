// What the line log costs for each frame sent and each cluster received: off, as the
// program runs unless told otherwise, and on, writing to a handler that drops the text.
// Goal: off, under 20 ns a call (nothing beside the 250 ms a cluster waits); on, some µs.
//
//   link_line_log_cost [calls=200000]

#include "link/link_log.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using Clock = std::chrono::steady_clock;
namespace linelog = tamrelo::link::linelog;

namespace {

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Nanoseconds per call of a frame sent and a clock reply received.
double nsPerEvent(int calls) {
  const QByteArray frame = QByteArrayLiteral("B\x03\x0c\x1e\x01\x05\x3c\x0a\x00");
  const QByteArray reply = QByteArrayLiteral("12\r\n8\r\n30\r\n5\r\n");
  const Clock::time_point firstByte = Clock::now();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) {
    linelog::sent(frame);
    linelog::received(reply, firstByte);
  }
  const std::chrono::duration<double, std::nano> took = Clock::now() - start;
  return took.count() / (2.0 * calls);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int calls = argc > 1 ? std::atoi(argv[1]) : 200000;
  if (calls <= 0) {
    std::fprintf(stderr, "usage: %s [calls>0]\n", argv[0]);
    return 2;
  }
  QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.link.debug=false"));
  nsPerEvent(calls / 10);  // warm up
  const double off = nsPerEvent(calls);

  qInstallMessageHandler(dropMessage);
  QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.link.debug=true"));
  const double on = nsPerEvent(calls / 10);

  std::printf("line log, per frame or cluster: off %.1f ns, on %.0f ns (to a handler that drops it)\n",
              off, on);
  return 0;
}
