#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tamrelo::link {

// When the bytes waiting in the receive queue form a cluster. Pure: fed with the
// number of waiting bytes and the moment of each look, so it runs on made-up times.
//
// With n bytes waiting, they close as one cluster when
//   - n >= clusterSize, or
//   - the platform reported a receive error, or
//   - the time since the reference time is strictly greater than
//       n * charDelayUs / 1000 + extraDelayMs   milliseconds (kept in ns, no rounding).
// The reference time is the last moment the queue was known to be empty: the look that
// first sees bytes after an empty queue (or after a cluster was taken). Bytes found at
// the first look after a restart (bytes waiting when the port opened) close at once.
class ClusterRule {
 public:
  using Clock = std::chrono::steady_clock;

  struct Limits {
    int charDelayUs = 1100;
    int extraDelayMs = 250;
    int clusterSize = 3072;
  };

  ClusterRule() = default;
  explicit ClusterRule(Limits limits) : limits_(limits) {}

  void setLimits(Limits limits) { limits_ = limits; }
  const Limits& limits() const { return limits_; }

  // The port has just opened: the next look that finds bytes closes them at once.
  void restart() { phase_ = Phase::Opened; }

  // A look at the queue with `waiting` bytes at `now`. True: those bytes close a cluster
  // now, and the caller takes them and calls taken().
  bool look(int waiting, Clock::time_point now, bool receiveError = false);

  // The bytes have been taken out as a cluster; the queue counts as empty again.
  void taken() { phase_ = Phase::Empty; }

  // With `waiting` bytes still open after a look: the first moment at which they close.
  Clock::time_point closingTime(int waiting) const;

  // With `waiting` bytes still open after the look at `now`: how long a timer must wait
  // to wake at their closing time, in whole milliseconds rounded up, never negative and
  // never beyond what a timer takes (INT_MAX ms), however large the limits are.
  int timerWaitMs(int waiting, Clock::time_point now) const;

  // The look that first saw the bytes now waiting: with each byte starting a look, the
  // moment the first byte of the cluster arrived. Nullopt while no look has seen any.
  std::optional<Clock::time_point> firstByteTime() const {
    if (phase_ != Phase::Filling) return std::nullopt;
    return reference_;
  }

  // How long `waiting` bytes may wait after the reference time without closing.
  static std::chrono::nanoseconds allowedWait(int waiting, const Limits& limits);

 private:
  enum class Phase { Opened, Empty, Filling };
  Limits limits_;
  Phase phase_ = Phase::Opened;
  Clock::time_point reference_{};
};

}  // namespace tamrelo::link
