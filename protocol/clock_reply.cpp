#include "clock_reply.h"

#include "integer_text.h"

#include <array>

namespace tamrelo::protocol {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 60 * kSecondsPerMinute;

struct FieldRange {
  int min;
  int max;
};

// Day of the month, hour, minute, second: the lines of a clock reply in order.
constexpr std::array<FieldRange, 4> kClockFields{{{1, 31}, {0, 23}, {0, 59}, {0, 59}}};

}  // namespace

int TransmitterClock::secondOfDay() const {
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

Result<TransmitterClock, NotAClock> readClockReply(const ReplyBuffer& reply) {
  std::array<int, kClockFields.size()> values{};
  for (std::size_t i = 0; i < kClockFields.size(); ++i) {
    const int line = static_cast<int>(i);
    const QString text = reply.line(line);
    const auto value = parseIntegerText(text);
    if (!value || value.value() < kClockFields[i].min || value.value() > kClockFields[i].max) {
      return Result<TransmitterClock, NotAClock>::failure({line, text});
    }
    values[i] = value.value();
  }
  return Result<TransmitterClock, NotAClock>::success({values[0], values[1], values[2], values[3]});
}

}  // namespace tamrelo::protocol
