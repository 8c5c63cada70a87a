#pragma once

#include "clock_offset_estimator.h"
#include "protocol/reply_buffer.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace tamrelo::session {

// The clock test's measurement of the transmitter's clock: places its polls where the
// transmitter's second is thought to change, and feeds each poll and its reply to the
// estimator as moments of the PC clock.
class ClockMeasurement {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;

  // The clock test's tick.
  static constexpr std::chrono::milliseconds kPollInterval{250};
  // The query's byte on the line at 9600 baud: the transmitter reads its clock when it
  // has arrived.
  static constexpr double kQueryByteMs = 1.04;

  // How long a poll due at `pcNow` waits so that its query reaches the transmitter where
  // its second is thought to change; zero when that moment lies beyond this tick.
  std::chrono::milliseconds pollDelay(const QDateTime& pcNow) const;
  // A poll's query left the line at `at`.
  void pollLeft(SteadyTime at);
  // The reply to the last poll, whose first byte came at `firstByte`; `steadyNow` and
  // `pcNow` are read together. True when the line's text changed.
  bool replyCame(const protocol::ReplyBuffer& reply, SteadyTime firstByte, SteadyTime steadyNow,
                 const QDateTime& pcNow);
  // Starts again: the transmitter's clock was set, or the port closed.
  void restart();

  // Empty before the first reply, then what measurementText() says.
  QString text() const { return text_; }

 private:
  ClockOffsetEstimator estimator_;
  std::optional<SteadyTime> pollLeftAt_;
  QString text_;
};

}  // namespace tamrelo::session
