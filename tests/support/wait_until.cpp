/*
 * Polls a condition on the calling thread, alternating one pass over the pending Qt events with a
 * short sleep, until the condition holds or a steady-clock deadline passes.
 */
#include "wait_until.h"

#include <QCoreApplication>

#include <algorithm>
#include <thread>

namespace tamrelo::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kLookEveryMs{1};

}  // namespace

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    const auto now = Clock::now();
    if (now >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Asks for no more than the time left: 0.4 ms before the deadline it sleeps 0.4 ms, not a
    // whole one.
    std::this_thread::sleep_for(std::min<Clock::duration>(kLookEveryMs, deadline - now));
  }
  return true;
}

void runFor(std::chrono::milliseconds period) {
  (void)waitUntil([] { return false; }, period);
}

}  // namespace tamrelo::test
