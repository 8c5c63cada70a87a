#pragma once

#include <chrono>
#include <optional>

namespace tamrelo::hunt {

// Tells a fox newly connected from one that stays: fed the clock queries' outcomes while
// the hunt watches the line. A fox is new when it answers on a port that just opened
// (or before any answer), or after it has been silent, not answering, for at least
// kSilenceForNewFox since its last answer. A fox that keeps answering is new only once.
// No clock of its own: it is fed moments.
class FoxPresence {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit FoxPresence(std::chrono::milliseconds silenceForNewFox);

  void portOpened(TimePoint at);
  // A clock query went unanswered.
  void silent(TimePoint at);
  // A fox answered; true when it is newly connected.
  bool answered(TimePoint at);
  // A fox answered last, and has not been silent since.
  bool connected() const { return connected_; }

 private:
  std::chrono::milliseconds silenceForNewFox_;
  std::optional<TimePoint> lastAnswer_;  // none since the port opened
  bool connected_ = false;
};

}  // namespace tamrelo::hunt
