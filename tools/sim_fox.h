#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tamrelo::sim {

// Start day, hour, minute, second, transmitter identifier, number of transmitters,
// transmit time in seconds, runs: the order of the configuration frame and reply.
using Configuration = std::array<std::uint8_t, 8>;
inline constexpr Configuration kInitialConfiguration = {1, 15, 0, 0, 1, 5, 60, 100};

// What sets one transmitter apart from another on the same line: its clock, what it
// holds, and what is wrong with it.
struct Fox {
  std::chrono::milliseconds clockOffset{0};  // its clock starts this far ahead of the host's
  std::int32_t driftPpm = 0;                 // > 0: its clock runs fast
  Configuration configuration = kInitialConfiguration;
  // fault store-wrong=V:W: a configuration value V is stored as W.
  std::optional<std::pair<std::uint8_t, std::uint8_t>> storeWrong;
  bool ignoreClockSet = false;  // fault ignore-clock-set
  bool noReply = false;         // fault no-reply: queries go unanswered
  friend bool operator==(const Fox&, const Fox&) = default;
};

// Applies one fault, "store-wrong=V:W", "ignore-clock-set" or "no-reply", to `fox`;
// returns an error naming `name` and the text, or an empty string.
std::string applyFault(const std::string& name, const std::string& fault, Fox& fox);

struct FoxParse {
  std::optional<Fox> fox;
  std::string error;  // one line naming the fox and the offending text
};

// Reads a fox from items NAME=VALUE separated by commas, each at most once except fault:
//   offset=MS  drift=PPM  config=D:H:M:S:ID:N:T:R  fault=FAULT
// e.g. "offset=2300,config=1:15:0:0:3:5:60:100,fault=store-wrong=90:60". What an item
// does not give is as a well-behaved fox has it; an empty text is such a fox. `number`
// (from 1) names the fox in errors.
FoxParse parseFox(const std::string& items, std::size_t number);

}  // namespace tamrelo::sim
