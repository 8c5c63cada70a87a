#include "reply_invariants.h"

#include <gtest/gtest.h>

#include <string_view>
#include <random>

namespace tamrelo::protocol {
namespace {

// Random byte strings through the buffer and the routing. Most bytes are what replies
// are made of, so that lines, numbers and wrap points occur; now and then any byte at
// all, NUL included (which ends the reply).
TEST(RandomReplies, KeepTheBufferAndRoutingRules) {
  constexpr int kReplies = 4000;
  constexpr int kMaxReplyBytes = 700;
  constexpr int kMaxWidthPx = 400;
  constexpr std::string_view kReplyChars = "\r\n 0123456789$-xA";
  const int replyCharCount = static_cast<int>(kReplyChars.size());
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> length(0, kMaxReplyBytes);
  std::uniform_int_distribution<int> pick(0, replyCharCount + 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> width(0, kMaxWidthPx);
  std::uniform_int_distribution<int> mode(-1, 3);

  for (int n = 0; n < kReplies; ++n) {
    QByteArray reply;
    const int bytes = length(random);
    for (int i = 0; i < bytes; ++i) {
      const int p = pick(random);
      if (p < replyCharCount) {
        reply.append(kReplyChars[p]);
      } else if (p == replyCharCount) {
        reply.append("\r\n");
      } else {
        reply.append(static_cast<char>(anyByte(random)));
      }
    }
    const std::int32_t requestMode = mode(random);
    const QString broken = test_support::checkReply(reply, requestMode, width(random));
    ASSERT_TRUE(broken.isEmpty()) << "reply " << n << " (" << reply.toHex().toStdString()
                                  << ", mode " << requestMode << "): " << broken.toStdString();
  }
}

}  // namespace
}  // namespace tamrelo::protocol
