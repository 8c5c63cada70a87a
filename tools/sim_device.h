#pragma once

#include "frame_decoder.h"
#include "sim_clock.h"
#include "sim_options.h"
#include "sim_reply.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelo::sim {

// Start day, hour, minute, second, transmitter identifier, number of transmitters,
// transmit time in seconds, runs: the order of the configuration frame and reply.
using Configuration = std::array<std::uint8_t, 8>;
inline constexpr Configuration kInitialConfiguration = {1, 15, 0, 0, 1, 5, 60, 100};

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
  Device(const Options& options, const DayTime& clockStart, TimePoint clockSetAt);

  std::vector<Reaction> receive(std::string_view bytes, TimePoint now);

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
