#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tamrelo::sim {

// What one complete command from the line turned out to be.
enum class FrameKind {
  ClockQuery,   // "A"
  ConfigQuery,  // "B"
  ClockSet,     // "C" + day, hour, minute, second
  ConfigSet,    // "D" + the eight configuration values
  Ignored,      // a byte outside any frame that starts none
};

struct Frame {
  FrameKind kind = FrameKind::Ignored;
  // Every byte of the frame, letter included; for Ignored the one stray byte.
  std::string bytes;

  // The raw value byte at `index` after the letter (0-based).
  unsigned value(std::size_t index) const { return static_cast<unsigned char>(bytes.at(index + 1)); }
  friend bool operator==(const Frame&, const Frame&) = default;
};

// Total length of the frame that `letter` starts, or 0 when it starts none.
std::size_t frameLength(char letter);

// Cuts the received byte stream into frames, one byte at a time, so that a frame
// split over several reads or several frames in one read come out the same. The
// length of a frame follows from its letter; the bytes after the letter are raw
// numbers, so an "A" among them is a value, not a query.
class FrameDecoder {
 public:
  // Returns the frame that `byte` completes, if any.
  std::optional<Frame> push(char byte);

  // True while the bytes of a started frame are still outstanding.
  bool midFrame() const { return !pending_.empty(); }
  const std::string& pendingBytes() const { return pending_; }

 private:
  std::string pending_;
};

}  // namespace tamrelo::sim
