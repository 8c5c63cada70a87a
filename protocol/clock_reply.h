#pragma once

#include "reply_buffer.h"
#include "result.h"

#include <QByteArrayView>
#include <QString>

namespace tamrelo::protocol {

// A clock as the transmitter tells it: the day of the month and the time of day.
struct TransmitterClock {
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  int secondOfDay() const;
  bool operator==(const TransmitterClock&) const = default;
};

// Why a reply is not a clock: its first line that is not the integer text of a value in
// its field's range, and that line's text.
struct NotAClock {
  int line = 0;  // 0 day, 1 hour, 2 minute, 3 second
  QString text;
  bool operator==(const NotAClock&) const = default;
};

// The four lines of a clock reply (day, hour, minute, second) read as a clock: each
// integer text within its field's range (day 1 to 31, hour 0 to 23, minute and second
// 0 to 59). Anything else, a missing line or six digits of noise, is not a clock: the
// one reading of a clock reply that the read-back and the measurement share, so that
// no absurd number reaches their arithmetic.
Result<TransmitterClock, NotAClock> readClockReply(const ReplyBuffer& reply);
// The same from the reply's own four lines (reply_lines.h), for a driver's clock query:
// noise ahead of the reply stays on the day's line, and a reply with more or fewer
// lines than four is not a clock either (the line is where it goes wrong).
Result<TransmitterClock, NotAClock> readClockReply(QByteArrayView reply);

}  // namespace tamrelo::protocol
