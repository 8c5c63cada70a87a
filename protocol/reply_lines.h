#pragma once

#include "result.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

namespace tamrelo::protocol {

// A reply read as the transmitter sent it, line by line: split at CR LF and nowhere
// else. The reply buffer wraps long lines by the main window's font for its fields; a
// value read for a driver or a read-back is taken from its own line instead, so that
// noise ahead of a reply stays on the first line and never moves a value to another.
// Bytes become characters one to one (Latin-1), a NUL byte among them.

struct ReplyLines {
  QStringList lines;  // each line ended by CR LF, without it
  QString rest;       // what follows the last CR LF (an unfinished line)
};
ReplyLines splitReplyLines(QByteArrayView reply);

// Why a reply is not the lines it should be: the first line that is wrong and its text.
struct UnreadableReply {
  enum class Why {
    MissingLine,   // fewer whole lines than expected: `line` is the first missing one
    BytesAfter,    // more follows the last line expected: `line` is the count expected
    NotAValue,     // line `line` is not integer text of a value the field can hold
  };
  Why why = Why::MissingLine;
  int line = 0;
  QString text;  // MissingLine: the unfinished rest; BytesAfter: all that follows

  bool operator==(const UnreadableReply&) const = default;
};

// Exactly `count` whole lines with nothing after the last one; noise ahead of the first
// line is part of that line.
Result<QStringList, UnreadableReply> wholeReplyLines(QByteArrayView reply, int count);

// The eight lines of a configuration reply (start day, hour, minute, second, identifier,
// number of foxes, transmit time, runs), each the integer text of a frame's byte, 0 to
// 255, and nothing else: what a transmitter holds. Anything else is unreadable, naming
// its first wrong line.
inline constexpr int kConfigurationReplyLines = 8;
using ConfigurationValues = std::array<int, kConfigurationReplyLines>;
Result<ConfigurationValues, UnreadableReply> readConfigurationReply(QByteArrayView reply);
// The same for lines already split, e.g. those a read-back keeps.
Result<ConfigurationValues, UnreadableReply> readConfigurationLines(const QStringList& lines);

}  // namespace tamrelo::protocol
