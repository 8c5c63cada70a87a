/*
 * Defines the shared reply mode, which starts with no reply expected.
 */
#include "request_mode.h"

namespace tamrelo::protocol {

std::int32_t RequestMode = kNoReply;

}  // namespace tamrelo::protocol
