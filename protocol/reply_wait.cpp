/*
 * Keeps two optional send times, the oldest query since the last routed reply and the newest
 * main-window query, and measures both against kReplyDeadline at the moment the caller passes in.
 */
#include "reply_wait.h"

#include "request_mode.h"

namespace tamrelo::protocol {

void ReplyWait::querySent(std::int32_t mode, TimePoint at) {
  // Later queries leave this time alone, so steady polling cannot keep pushing the deadline back.
  if (!oldestUnanswered_) oldestUnanswered_ = at;
  if (mode == kClockReply || mode == kConfigReply) mainWindowQuery_ = at;
}

void ReplyWait::replyRouted() {
  oldestUnanswered_.reset();
  mainWindowQuery_.reset();
}

void ReplyWait::forget() { replyRouted(); }

bool ReplyWait::mainWindowQueryWaits(TimePoint now) const {
  return mainWindowQuery_ && now - *mainWindowQuery_ < kReplyDeadline;
}

bool ReplyWait::unanswered(TimePoint now) const {
  return oldestUnanswered_ && now - *oldestUnanswered_ >= kReplyDeadline;
}

std::optional<ReplyWait::TimePoint> ReplyWait::deadline() const {
  if (!oldestUnanswered_) return std::nullopt;
  return *oldestUnanswered_ + kReplyDeadline;
}

}  // namespace tamrelo::protocol
