// libFuzzer target: arbitrary bytes through the reply buffer and the routing.
// Byte 0 picks the request mode, byte 1 the buffer width; the rest is the cluster.

#include "reply_invariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidthStepPx = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Mostly the four defined modes, now and then a value no sender sets.
  const std::int32_t mode = data[0] < 250 ? data[0] % 4 : static_cast<std::int8_t>(data[0]);
  const int widthPx = data[1] * kWidthStepPx;
  const QByteArray reply(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
  const QString broken = tamrelo::protocol::test_support::checkReply(reply, mode, widthPx);
  if (!broken.isEmpty()) {
    std::fprintf(stderr, "broken rule: %s\n", broken.toLocal8Bit().constData());
    std::abort();
  }
  return 0;
}
