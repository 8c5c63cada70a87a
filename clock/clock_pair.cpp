/*
 * Brackets each wall read between two steady reads and keeps the tightest of a few tries.
 */
#include "clock_pair.h"

namespace tamrelo::clock {

ClockPair readClocksTogether(const WallClockRead& wall, const SteadyClockRead& steady) {
  ClockPair best;
  auto bestSpread = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < kClockPairTries; ++i) {
    const auto before = steady();
    QDateTime wallNow = wall();
    const auto after = steady();
    const auto spread = after - before;
    if (spread < bestSpread) {
      bestSpread = spread;
      // The middle is at most half the spread from the wall read: 80 µs apart, 40 µs.
      best = {before + spread / 2, std::move(wallNow)};
    }
    if (spread <= kClockPairSpreadLimitUs) break;
  }
  return best;
}

}  // namespace tamrelo::clock
