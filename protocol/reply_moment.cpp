/*
 * Dates a reply's first byte by taking its age on the steady clock off the wall time.
 */
#include "reply_moment.h"

namespace tamrelo::protocol {

QDateTime wallTimeOfArrival(std::optional<std::chrono::steady_clock::time_point> firstByte,
                            std::chrono::steady_clock::time_point steadyNow,
                            const QDateTime& wallNow) {
  if (!firstByte || *firstByte > steadyNow) return wallNow;
  // Rounds to the nearest millisecond: an age of 250.7 ms counts as 251.
  const auto sinceFirstByte = std::chrono::round<std::chrono::milliseconds>(steadyNow - *firstByte);
  return wallNow.addMSecs(-sinceFirstByte.count());
}

}  // namespace tamrelo::protocol
