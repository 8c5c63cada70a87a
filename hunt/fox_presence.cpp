#include "fox_presence.h"

namespace tamrelo::hunt {

FoxPresence::FoxPresence(std::chrono::milliseconds silenceForNewFox)
    : silenceForNewFox_(silenceForNewFox) {}

void FoxPresence::portOpened(TimePoint /*at*/) {
  lastAnswer_.reset();
  connected_ = false;
}

void FoxPresence::silent(TimePoint /*at*/) { connected_ = false; }

bool FoxPresence::answered(TimePoint at) {
  // A pause in the asking (a step ran, the window was closed) is no silence: only an
  // unanswered query ends a connection, and only a long one makes the next fox new.
  const bool isNew = !lastAnswer_ || (!connected_ && at - *lastAnswer_ >= silenceForNewFox_);
  lastAnswer_ = at;
  connected_ = true;
  return isNew;
}

}  // namespace tamrelo::hunt
