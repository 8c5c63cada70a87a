#pragma once

#include "sim_fox.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tamrelo::sim {

// Changing a fox's cable takes seconds; and it is longer than the pause after which a
// program may take whatever answers next for another transmitter.
inline constexpr std::chrono::milliseconds kDefaultAway{3000};

// How the simulated transmitter behaves, from its command line.
struct Options {
  std::string linkPath;                         // empty: no symlink
  std::chrono::milliseconds replyDelay{0};      // from the query to the first byte of its reply
  std::optional<std::chrono::milliseconds> splitGap;  // set: reply in two bursts this far apart
  bool noReply = false;                         // queries go unanswered
  std::int32_t driftPpm = 0;                    // > 0: the clock runs fast
  std::chrono::milliseconds clockOffset{0};     // the clock starts this far ahead of the host's
  std::string garbage;                          // bytes sent ahead of every reply, same burst
  // --fault store-wrong=V:W: a configuration value V is stored as W.
  std::optional<std::pair<std::uint8_t, std::uint8_t>> storeWrong;
  bool ignoreClockSet = false;                  // --fault ignore-clock-set
  // --fox, in order: several transmitters taking turns on the line. Empty: the one
  // transmitter that the options above describe.
  std::vector<Fox> foxes;
  // --plugged: each fox is pulled after this long; unset, only a command pulls one.
  std::optional<std::chrono::milliseconds> pluggedFor;
  std::chrono::milliseconds awayFor{kDefaultAway};  // --away: from a pull to the next plug
};

inline constexpr std::int64_t kMaxReplyDelayMs = 60'000;
inline constexpr std::int64_t kMaxSplitGapMs = 60'000;
inline constexpr std::int64_t kMaxGarbageBytes = 4096;
// The transmitter shows only a day of the month and a time of day: a day either way
// covers every reading; further offsets are what "Stellen" is for.
inline constexpr std::int64_t kMaxClockOffsetMs = 24 * 60 * 60 * 1000;
// The byte that --garbage N sends N times: what a UART tends to read from a glitch
// on an idle line. NUL is not used because it would end the reply's text for the
// receiver altogether; --garbage-text '\0' sends one on purpose.
inline constexpr char kGarbageByte = '\xFF';
// A fox plugged in for less than a reply takes is no fox; a day is more than a hunt.
inline constexpr std::int64_t kMinPluggedMs = 100;
inline constexpr std::int64_t kMaxCourseStepMs = 24 * 60 * 60 * 1000;

// The transmitter that the options describe when no --fox is given.
Fox loneFox(const Options& options);
// The foxes of the course, in order: those of --fox, or the one of loneFox.
std::vector<Fox> foxesToPlay(const Options& options);

struct ParseResult {
  enum class Action { Run, Help, Error };
  Action action = Action::Run;
  Options options;
  std::string error;  // one line, for Action::Error
};

// Parses the arguments after the program name. Accepts "--name value" and
// "--name=value".
ParseResult parseOptions(const std::vector<std::string>& args);

std::string usageText();

// Decodes the escapes \\ \r \n \t \0 and \xHH (two hex digits) of --garbage-text;
// nullopt when a backslash starts anything else.
std::optional<std::string> unescape(const std::string& text);

}  // namespace tamrelo::sim
