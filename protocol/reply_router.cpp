#include "reply_router.h"

#include "integer_text.h"
#include "request_mode.h"

namespace tamrelo::protocol {
namespace {

constexpr int kClockLines = 4;         // day, hour, minute, second
constexpr int kConfigStartLines = 4;   // start day, hour, minute, second
constexpr int kConfigTextLines = 4;    // identifier, transmitters, transmit time, runs

}  // namespace

std::optional<TextError> routeReply(const ReplyBuffer& buffer, std::int32_t& requestMode,
                                  ReplyTargets& targets) {
  // The three tests run one after the other; each branch that runs clears the mode,
  // so a reply is routed at most once.
  if (requestMode == kClockReply) {
    for (int i = 0; i < kClockLines; ++i) targets.setTransmitterClockText(i, buffer.line(i));
    requestMode = kNoReply;
  }
  if (requestMode == kConfigReply) {
    for (int i = 0; i < kConfigStartLines; ++i) {
      const auto value = parseIntegerText(buffer.line(i));
      // The mode stays set, so the next cluster is read as a configuration reply again.
      if (!value) return value.error();
      targets.setStartValue(i, value.value());
    }
    for (int i = 0; i < kConfigTextLines; ++i) {
      targets.setConfigText(i, buffer.line(kConfigStartLines + i));
    }
    requestMode = kNoReply;
  }
  if (requestMode == kClockTestReply) {
    // Both rows of the clock test window show one moment: the PC row the moment the
    // reply began to arrive (see ReplyTargets::readPcClock).
    const PcClock pc = targets.readPcClock();
    for (int i = 0; i < kClockLines; ++i) targets.setClockTestTransmitterText(i, buffer.line(i));
    targets.setClockTestPcClock(pc);
    requestMode = kNoReply;
  }
  return std::nullopt;
}

}  // namespace tamrelo::protocol
