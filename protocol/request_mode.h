#pragma once

#include <cstdint>

namespace tamrelo::protocol {

// Which reply the program expects next. The senders of the two queries set it; the
// reply handler reads it and sets it back to kNoReply after routing a reply.
enum RequestModeValue : std::int32_t {
  kNoReply = 0,
  kClockReply = 1,      // "Zeit holen" in the main window
  kConfigReply = 2,     // "Konf. holen"
  kClockTestReply = 3,  // a tick of the clock test window
};

// Lives for the life of the program; 0 at start. Main thread only.
extern std::int32_t RequestMode;

}  // namespace tamrelo::protocol
