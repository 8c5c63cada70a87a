#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace tamrelo::clock {

// The steady clock and the local wall clock read as one moment. Moments of the line are
// stamped on the steady clock and turned into the PC's time of day through such a pair,
// so a pair read apart (the thread preempted between the two reads on a busy machine)
// shifts every moment turned through it: a clock check or a measurement's bound then
// lands that many milliseconds late.
struct ClockPair {
  std::chrono::steady_clock::time_point steady;
  QDateTime wall;
};

using SteadyClockRead = std::function<std::chrono::steady_clock::time_point()>;
using WallClockRead = std::function<QDateTime()>;

// Reading the wall clock between two steady reads that lie further apart than this
// means the thread was held up in between: read again. A read of both takes
// microseconds.
inline constexpr std::chrono::microseconds kClockPairSpreadLimitUs{200};
// How often to read again before the tightest read so far is taken.
inline constexpr int kClockPairTries = 5;

// Reads steady, wall, steady, again while the two steady reads lie further apart than
// kClockPairSpreadLimitUs (at most kClockPairTries times), and takes the tightest read,
// with the middle of its two steady reads.
ClockPair readClocksTogether(const WallClockRead& wall,
                             const SteadyClockRead& steady = &std::chrono::steady_clock::now);

}  // namespace tamrelo::clock
