#pragma once

#include <chrono>
#include <functional>

namespace tamrelo::test {

// Turns the Qt event loop until `done` holds or `timeout` has passed; true when it held.
// `done` is asked before each turn and between turns a millisecond at most passes, so it
// may watch what does not come through the event loop too (a pseudo-terminal, another
// process). Benchmarks time with it to the millisecond.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Turns the event loop for `period`, for what is to happen meanwhile or not at all.
void runFor(std::chrono::milliseconds period);

}  // namespace tamrelo::test
