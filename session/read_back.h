#pragma once

#include "results.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include <chrono>

namespace tamrelo::session {

// What the transmitter holds, read back after a configuration frame and after a clock
// set: the transmitter answers neither, so the program asks and compares. A reply is
// read from its own lines as they came (protocol/reply_lines.h): noise ahead of it stays
// on its first line and moves no value.

// `sentFrame` is the configuration frame as it went out ("D" and eight values);
// `reply` the configuration the transmitter gave back. A field differs when its line is
// not the integer text of the value sent.
ConfigurationCheck configurationCheck(const QByteArray& sentFrame, const QByteArray& reply);
// No reply to the read-back of `sentFrame`.
ConfigurationCheck configurationUnanswered(const QByteArray& sentFrame);

// `reply` is the transmitter's clock (day, hour, minute, second); `pcWhenRead` the
// PC's date and time when the transmitter read it (pcClockWhenRead). The whole seconds
// the transmitter is ahead, its time of day placed on the date nearest the PC's (across
// midnight within half a day, clock/calendar.h), and its day of the month when that is
// not the one the PC's calendar gives its moment (a transmitter that counted the 31st
// of April); a reply that is not a clock (protocol::readClockReply) says so.
ClockCheck clockCheck(const QByteArray& reply, const QDateTime& pcWhenRead);

// A driver's configuration query answered with `reply`: its own eight lines, Read
// only when each is the integer text of a byte and nothing else came.
ConfigurationReading configurationReading(const QByteArray& reply);
// What a read-back found the transmitter holding, as a reading of its eight lines
// (Unreadable when they are not eight byte values), to compare with other values than
// those sent.
ConfigurationReading heldReading(const ConfigurationCheck& check);

// The PC's date and time when the transmitter read its clock for a reply: as the byte
// of its query arrived, `byteTime` after the query began to leave at `queryLeft`. Not
// when the reply came, which lands anywhere in the second after it, so that an exactly
// set clock compares equal wherever in the second the query fell. `steadyNow` and
// `wallNow` are read together.
QDateTime pcClockWhenRead(std::chrono::steady_clock::time_point queryLeft,
                          std::chrono::microseconds byteTime,
                          std::chrono::steady_clock::time_point steadyNow,
                          const QDateTime& wallNow);

}  // namespace tamrelo::session
