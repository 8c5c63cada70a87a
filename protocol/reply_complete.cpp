/*
 * Tells when a reply has fully arrived: the request mode gives the number of lines to wait for,
 * and the received bytes are scanned for that many CR LF pairs.
 */
#include "reply_complete.h"

#include "request_mode.h"

namespace tamrelo::protocol {

int expectedReplyLines(std::int32_t requestMode) {
  constexpr int kClockReplyLines = 4;
  constexpr int kConfigReplyLines = 8;
  switch (requestMode) {
    case kClockReply:
    case kClockTestReply:
    case kClockCheckReply:
    case kDriverClockReply:
      return kClockReplyLines;
    case kConfigReply:
    case kConfigCheckReply:
    case kDriverConfigReply:
      return kConfigReplyLines;
    default:
      return 0;
  }
}

bool replyComplete(QByteArrayView waiting, int lines) {
  if (lines <= 0) return false;
  const qsizetype nul = waiting.indexOf('\0');
  const QByteArrayView text = nul < 0 ? waiting : waiting.first(nul);
  int found = 0;
  // A CR as the last byte does not count until its LF has arrived.
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\r' && text[i + 1] == '\n' && ++found == lines) return true;
  }
  return false;
}

}  // namespace tamrelo::protocol
