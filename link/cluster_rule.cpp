/*
 * Decides at each look whether the waiting bytes close a cluster, and works out when a timer
 * should look again. Both use the same allowed wait, counted from a reference time that stays put
 * while the queue fills.
 */
#include "cluster_rule.h"

#include <climits>

namespace tamrelo::link {

std::chrono::nanoseconds ClusterRule::allowedWait(int waiting, const Limits& limits) {
  constexpr std::int64_t kNsPerUs = 1000;
  constexpr std::int64_t kNsPerMs = 1000 * 1000;
  // With the default limits, 10 bytes may wait 11 ms + 250 ms = 261 ms.
  return std::chrono::nanoseconds(std::int64_t{waiting} * limits.charDelayUs * kNsPerUs +
                                  std::int64_t{limits.extraDelayMs} * kNsPerMs);
}

bool ClusterRule::look(int waiting, Clock::time_point now, bool receiveError) {
  if (waiting <= 0) {
    // An empty look also ends the opened phase, so bytes that come later wait normally.
    phase_ = Phase::Empty;
    return false;
  }
  switch (phase_) {
    case Phase::Opened:
      // They waited before the open: this look is the first to see them.
      reference_ = now;
      phase_ = Phase::Filling;
      return true;
    case Phase::Empty:
      reference_ = now;
      phase_ = Phase::Filling;
      break;
    case Phase::Filling:
      break;
  }
  if (receiveError || waiting >= limits_.clusterSize) return true;
  return now - reference_ > allowedWait(waiting, limits_);
}

ClusterRule::Clock::time_point ClusterRule::closingTime(int waiting) const {
  // "Strictly greater": one clock tick past the allowed wait.
  return reference_ + allowedWait(waiting, limits_) + Clock::duration(1);
}

int ClusterRule::timerWaitMs(int waiting, Clock::time_point now) const {
  const auto left = closingTime(waiting) - now;
  // Rounding down would wake the timer before the closing time, when a look still finds the
  // cluster open.
  const auto leftMs = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  if (leftMs < 0) return 0;
  return leftMs > INT_MAX ? INT_MAX : static_cast<int>(leftMs);
}

}  // namespace tamrelo::link
