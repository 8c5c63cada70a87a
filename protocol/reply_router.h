#pragma once

#include "reply_buffer.h"
#include "text_error.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace tamrelo::protocol {

struct PcClock {
  int day = 0;  // of the month
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// The fields a reply can be written into. Each is written as soon as its line is read.
class ReplyTargets {
 public:
  virtual ~ReplyTargets() = default;
  // Main window "RealTimeClock": 0 day, 1 hour, 2 minute, 3 second.
  virtual void setTransmitterClockText(int index, const QString& text) = 0;
  // Start values: 0 day, 1 hour, 2 minute, 3 second (pulled into the field's range).
  virtual void setStartValue(int index, std::int32_t value) = 0;
  // 0 transmitter identifier, 1 number of transmitters, 2 transmit time, 3 runs.
  virtual void setConfigText(int index, const QString& text) = 0;
  // Clock test window. The PC clock at the moment the reply began to arrive.
  virtual PcClock readPcClock() = 0;
  virtual void setClockTestTransmitterText(int index, const QString& text) = 0;
  virtual void setClockTestPcClock(const PcClock& clock) = 0;
};

// Routes the reply held in `buffer` by `requestMode` and sets it back to kNoReply
// once routed. A configuration reply whose line 0..3 is not integer text stops at that
// line: earlier fields keep their new values, requestMode stays kConfigReply, and the
// line's error is returned.
std::optional<TextError> routeReply(const ReplyBuffer& buffer, std::int32_t& requestMode,
                                  ReplyTargets& targets);

}  // namespace tamrelo::protocol
