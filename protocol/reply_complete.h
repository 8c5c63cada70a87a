#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace tamrelo::protocol {

// How many lines the reply expected under `requestMode` has: four for a clock query,
// eight for a configuration query, none when no query waits (such bytes end only with
// their cluster).
int expectedReplyLines(std::int32_t requestMode);

// Whether `waiting`, the bytes received so far, already hold `lines` whole lines (each
// ended by CR LF, as the reply buffer splits them). Bytes after the first NUL do not
// count: the buffer drops them. With `lines` 0 nothing is ever complete.
bool replyComplete(QByteArrayView waiting, int lines);

}  // namespace tamrelo::protocol
