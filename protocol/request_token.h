#pragma once

#include <cstdint>

namespace tamrelo::protocol {

// Which request an answer belongs to. The session hands one out for each driver query,
// configuration frame and clock set, and every value that comes back for it (a reading,
// a read-back's check) carries it, so that a driver takes only its own answers, whatever
// else is asked or sent on the line meanwhile and in whichever order. The empty token
// (0) belongs to no request: nothing will answer it.
struct RequestToken {
  std::uint64_t value = 0;

  explicit operator bool() const { return value != 0; }
  bool operator==(const RequestToken&) const = default;
  // Tokens are handed out in the order asked: a driver keys what it waits for by them.
  bool operator<(const RequestToken& other) const { return value < other.value; }
};

}  // namespace tamrelo::protocol
