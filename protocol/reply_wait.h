#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tamrelo::protocol {

// Whether a query sent to the transmitter still waits for its reply. A query waits
// from the moment it was sent until the next reply is routed, or until
// kReplyDeadline has passed; after that it counts as unanswered.
//
// Two questions are asked of it: does a main-window query ("Zeit holen", "Konf.
// holen") wait, so that the clock test's polling keeps its hands off RequestMode;
// and has a query gone unanswered, so that the window can say so.
class ReplyWait {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::milliseconds kReplyDeadline{1500};

  // A query with the given RequestMode went out at `at`.
  void querySent(std::int32_t mode, TimePoint at);
  // A reply (any cluster) was routed: every query sent before it is answered.
  void replyRouted();
  // The port closed: nothing sent before can be answered any more.
  void forget();

  // A "Zeit holen" or "Konf. holen" waits for its reply at `now`.
  bool mainWindowQueryWaits(TimePoint now) const;
  // The oldest query not yet answered went out at least kReplyDeadline before `now`.
  bool unanswered(TimePoint now) const;
  // When the oldest unanswered query becomes overdue; none when nothing waits.
  std::optional<TimePoint> deadline() const;

 private:
  std::optional<TimePoint> oldestUnanswered_;
  std::optional<TimePoint> mainWindowQuery_;
};

}  // namespace tamrelo::protocol
