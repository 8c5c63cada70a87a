#pragma once

#include "frame_decoder.h"
#include "sim_clock.h"
#include "sim_fox.h"
#include "sim_options.h"
#include "sim_reply.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelo::sim {

// What the transmitter did about one frame: a log line and what it sends.
struct Reaction {
  std::string log;
  std::vector<Burst> bursts;
  std::optional<DayTime> clockSet;  // what a clock-set frame set the clock to
};

// The transmitter without its line: fed received bytes and the time they came,
// it answers with what to send and when. A reply is formed when its query is
// complete (the clock is read then), however long the reply delay. Bursts go out
// in the order they were planned: a reply never overtakes the one before it.
class Device {
 public:
  // The one transmitter that `options` describe.
  Device(const Options& options, const DayTime& clockStart, TimePoint clockSetAt);
  // `fox` on a line whose replies go out as `line` says (delay, split, garbage).
  Device(const Options& line, const Fox& fox, const DayTime& clockStart, TimePoint clockSetAt);

  std::vector<Reaction> receive(std::string_view bytes, TimePoint now);

  // Its cable was pulled: the line is gone, and with it a frame half received and the
  // order of replies still to go out (the caller drops those). Returns the bytes of
  // the frame dropped, empty when none. The clock and the configuration stay.
  std::string unplug();

  const Configuration& configuration() const { return configuration_; }
  DayTime clockAt(TimePoint at) const { return clock_.read(at); }
  const FrameDecoder& decoder() const { return decoder_; }

 private:
  Reaction handle(const Frame& frame, TimePoint now);
  Reaction answer(std::string what, const std::string& reply, TimePoint now);

  Options options_;
  FrameDecoder decoder_;
  SimClock clock_;
  Configuration configuration_ = kInitialConfiguration;
  TimePoint lastDue_{};
};

}  // namespace tamrelo::sim
