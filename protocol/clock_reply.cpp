/*
 * Reads a transmitter's clock out of a reply, or reports the first line that rules it out. Both
 * public readers pass a line accessor to one shared template, so the range checks are the same and
 * only the source of the lines differs: the reply buffer's wrapped lines, or the reply's own lines
 * split at CR LF.
 */
#include "clock_reply.h"

#include "integer_text.h"
#include "reply_lines.h"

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

template <typename LineAt>
Result<TransmitterClock, NotAClock> readClockLines(const LineAt& lineAt) {
  std::array<int, kClockFields.size()> values{};
  for (std::size_t i = 0; i < kClockFields.size(); ++i) {
    const int line = static_cast<int>(i);
    const QString text = lineAt(line);
    const auto value = parseIntegerText(text);
    // A line past the buffer's end reads as empty text, which fails to parse, so a short reply
    // stops here.
    if (!value || value.value() < kClockFields[i].min || value.value() > kClockFields[i].max) {
      return Result<TransmitterClock, NotAClock>::failure({line, text});
    }
    values[i] = value.value();
  }
  return Result<TransmitterClock, NotAClock>::success({values[0], values[1], values[2], values[3]});
}

}  // namespace

int TransmitterClock::secondOfDay() const {
  return hour * kSecondsPerHour + minute * kSecondsPerMinute + second;
}

Result<TransmitterClock, NotAClock> readClockReply(const ReplyBuffer& reply) {
  return readClockLines([&reply](int line) { return reply.line(line); });
}

Result<TransmitterClock, NotAClock> readClockReply(QByteArrayView reply) {
  constexpr int kClockLines = static_cast<int>(kClockFields.size());
  const auto lines = wholeReplyLines(reply, kClockLines);
  if (!lines) {
    return Result<TransmitterClock, NotAClock>::failure({lines.error().line, lines.error().text});
  }
  return readClockLines([&lines](int line) { return lines.value().at(line); });
}

}  // namespace tamrelo::protocol
