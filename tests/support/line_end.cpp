/*
 * Reads what the program sends over a pseudo-terminal, in slices of 10 ms inside waitUntil() so
 * that the event loop turns between them. Bytes that readFrame() takes in beyond its frame stay in
 * pending_, and the next read of either kind starts with them.
 */
#include "line_end.h"

#include "wait_until.h"

#include <utility>

namespace tamrelo::test {

using std::chrono::milliseconds;

namespace {
// How long one read waits for bytes before the event loop turns again.
constexpr milliseconds kSliceMs{10};
}

LineEnd::LineEnd()
    : pty_(link::PseudoTerminal::create(link::PseudoTerminal::SlaveSide::Close, &error_)) {}

// Can return more than count bytes, since a slice is kept whole, or fewer once the timeout has
// passed.
std::string LineEnd::read(std::size_t count, milliseconds timeout) {
  std::string received = std::exchange(pending_, {});
  waitUntil(
      [&] {
        received += pty_->read(kSliceMs, kSliceMs);
        return received.size() >= count;
      },
      timeout);
  return received;
}

std::string LineEnd::readFor(milliseconds period) {
  std::string received = std::exchange(pending_, {});
  waitUntil(
      [&] {
        received += pty_->read(kSliceMs, kSliceMs);
        return false;
      },
      period);
  return received;
}

std::string LineEnd::readFrame(milliseconds timeout) {
  constexpr std::size_t kClockSetFrameBytes = 5;
  constexpr std::size_t kConfigFrameBytes = 9;
  std::string frame;
  waitUntil(
      [&] {
        // "A" and "B" are dropped only where a frame would begin, so a value of 65 inside a frame
        // is kept. On timeout the result is empty and a partial frame stays in pending_.
        pending_ += pty_->read(kSliceMs, kSliceMs);
        while (!pending_.empty() && (pending_[0] == 'A' || pending_[0] == 'B')) pending_.erase(0, 1);
        if (pending_.empty()) return false;
        const std::size_t size = pending_[0] == 'C'   ? kClockSetFrameBytes
                                 : pending_[0] == 'D' ? kConfigFrameBytes
                                                      : 1;
        if (pending_.size() < size) return false;
        frame = pending_.substr(0, size);
        pending_.erase(0, size);
        return true;
      },
      timeout);
  return frame;
}

void LineEnd::write(const std::string& bytes) { pty_->write(bytes); }

}  // namespace tamrelo::test
