/*
 * Collects bytes in pending_ until they reach the length frameLength gives for the first one, then
 * hands them out labelled by kindOf; after 'C', the fifth byte completes the frame.
 */
#include "frame_decoder.h"

namespace tamrelo::sim {
namespace {

constexpr std::size_t kQueryFrameBytes = 1;
constexpr std::size_t kClockSetFrameBytes = 5;
constexpr std::size_t kConfigSetFrameBytes = 9;

FrameKind kindOf(char letter) {
  switch (letter) {
    case 'A': return FrameKind::ClockQuery;
    case 'B': return FrameKind::ConfigQuery;
    case 'C': return FrameKind::ClockSet;
    case 'D': return FrameKind::ConfigSet;
    default: return FrameKind::Ignored;
  }
}

}  // namespace

std::size_t frameLength(char letter) {
  switch (letter) {
    case 'A':
    case 'B': return kQueryFrameBytes;
    case 'C': return kClockSetFrameBytes;
    case 'D': return kConfigSetFrameBytes;
    default: return 0;
  }
}

std::optional<Frame> FrameDecoder::push(char byte) {
  if (pending_.empty() && frameLength(byte) == 0) {
    return Frame{FrameKind::Ignored, std::string(1, byte)};
  }
  pending_.push_back(byte);
  if (pending_.size() < frameLength(pending_.front())) return std::nullopt;
  // Braced initialisers run left to right, so the letter is read before the move.
  Frame frame{kindOf(pending_.front()), std::move(pending_)};
  // A moved-from string's contents are unspecified; the next frame must start empty.
  pending_.clear();
  return frame;
}

}  // namespace tamrelo::sim
