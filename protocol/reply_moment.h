#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>

namespace tamrelo::protocol {

// The PC's date and time at the moment a reply began to arrive. The serial component
// stamps a cluster's first byte on the steady clock and hands the cluster over some
// 250 ms later; the clock test window must show the PC clock of that first moment,
// when the transmitter had just read its own clock, not of the handling.
//
// `steadyNow` and `wallNow` are read together at handling; the result is `wallNow`
// moved back by the time since `firstByte`, to the millisecond. Without a stamp, or
// with one later than `steadyNow` (which no arrival can be), it is `wallNow`.
QDateTime wallTimeOfArrival(std::optional<std::chrono::steady_clock::time_point> firstByte,
                            std::chrono::steady_clock::time_point steadyNow,
                            const QDateTime& wallNow);

}  // namespace tamrelo::protocol
