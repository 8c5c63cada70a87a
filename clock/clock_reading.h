#pragma once

#include "protocol/request_token.h"

#include <QDateTime>
#include <QMetaType>

#include <chrono>

namespace tamrelo::clock {

// One clock query and what came of it, with the moments that bound the transmitter's
// clock against the PC's (ClockOffsetEstimator::Sample). The session answers a driver's
// clock query (Session::readClock) with one; the offset finder takes them.
struct ClockReading {
  enum class Outcome {
    Read,       // the transmitter answered with a clock
    NotAClock,  // it answered with something else
    NoReply,    // no reply by the deadline, or the port closed first
  };
  Outcome outcome = Outcome::NoReply;
  int day = 0;          // of the month, as the transmitter reads it; Read only
  int secondOfDay = 0;  // Read only
  // When the query began to leave and when the reply's first byte arrived (Read and
  // NotAClock; queryLeft also for NoReply once the query had left).
  std::chrono::steady_clock::time_point queryLeft{};
  std::chrono::steady_clock::time_point replyBegan{};
  // The PC's local date and time as the query's byte arrived, when the transmitter
  // read its clock (Read and NotAClock).
  QDateTime pcWhenRead;
  // The query it answers (Session::readClock's token).
  protocol::RequestToken token{};

  bool operator==(const ClockReading&) const = default;
};

}  // namespace tamrelo::clock

Q_DECLARE_METATYPE(tamrelo::clock::ClockReading)
