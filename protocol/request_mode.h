#pragma once

#include <cstdint>

namespace tamrelo::protocol {

// Which reply the program expects next (RequestMode). The session sets it when a query
// goes out; routing a reply sets it back to kNoReply.
enum RequestModeValue : std::int32_t {
  kNoReply = 0,
  kClockReply = 1,      // "Zeit holen" in the main window
  kConfigReply = 2,     // "Konf. holen"
  kClockTestReply = 3,  // a tick of the clock test window
  // The program's own read-backs after "Übertragen" and "Stellen": their replies are
  // compared with what was sent and fill no field.
  kConfigCheckReply = 4,
  kClockCheckReply = 5,
  // A driver's own queries (the hunt's sequence): their replies come back to it as
  // values and fill no field.
  kDriverClockReply = 6,
  kDriverConfigReply = 7,
};

}  // namespace tamrelo::protocol
