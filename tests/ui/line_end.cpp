/*
 * Lets a UI test wait without freezing the window: waitUntil polls a condition and runs Qt's
 * events in between. Both reads of the pseudo-terminal's far end are built on it, so timers and
 * slots on this thread still fire while bytes are collected.
 */
#include "line_end.h"

#include <QCoreApplication>
#include <QThread>

namespace tamrelo::ui::test {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {
constexpr milliseconds kSliceMs{10};
}

bool waitUntil(const std::function<bool()>& done, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(kSliceMs.count()));
    QThread::msleep(static_cast<unsigned long>(kSliceMs.count() / 2));
  }
  return true;
}

LineEnd::LineEnd()
    : pty_(link::PseudoTerminal::create(link::PseudoTerminal::SlaveSide::Close, &error_)) {}

// On timeout this returns whatever has arrived, so callers see a short string, not an error.
std::string LineEnd::read(std::size_t count, milliseconds timeout) {
  std::string received;
  waitUntil(
      [&] {
        received += pty_->read(kSliceMs, kSliceMs);
        return received.size() >= count;
      },
      timeout);
  return received;
}

// The condition stays false on purpose, so the whole period is listened through.
std::string LineEnd::readFor(milliseconds period) {
  std::string received;
  waitUntil(
      [&] {
        received += pty_->read(kSliceMs, kSliceMs);
        return false;
      },
      period);
  return received;
}

void LineEnd::write(const std::string& bytes) { pty_->write(bytes); }

}  // namespace tamrelo::ui::test
