#pragma once

namespace tamrelo::link {

// The platform rules a decision follows. Decisions take it as an argument, so that
// each platform's rules are tested on any machine.
enum class Platform { Unix, Windows };

// The platform this build runs on (device_access_unix.cpp / device_access_win.cpp).
extern const Platform kThisPlatform;

}  // namespace tamrelo::link
