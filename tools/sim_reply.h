#pragma once

#include "sim_options.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tamrelo::sim {

using TimePoint = std::chrono::steady_clock::time_point;

// One write to the line, due at a moment.
struct Burst {
  TimePoint due;
  std::string bytes;
  friend bool operator==(const Burst&, const Burst&) = default;
};

// One decimal value per line, each ended by CR LF.
std::string formatReply(const std::vector<int>& values);

// The bursts that carry `reply` when it is answered at `now`: garbage ahead of it
// in the same burst, then either one burst after the reply delay or, with a split,
// the first half of its lines and the rest `splitGap` later. Empty with noReply.
std::vector<Burst> planReply(const std::string& reply, const Options& options, TimePoint now);

// Bytes as a log shows them: printable ASCII as is, CR and LF as \r and \n,
// backslash doubled, everything else as \xHH.
std::string printable(std::string_view bytes);
// Bytes as hex pairs separated by spaces, e.g. "43 03 09".
std::string hex(std::string_view bytes);

}  // namespace tamrelo::sim
