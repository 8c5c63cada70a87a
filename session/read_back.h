#pragma once

#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <chrono>

namespace tamrelo::session {

// What the connection line says once the transmitter has been asked back what it holds.
// The transmitter answers neither a configuration frame nor a clock-set frame, so the
// program reads each back and compares.

// `sentFrame` is the configuration frame as it went out ("D" and eight values);
// `reply` the configuration the transmitter gave back. All equal: "Konfiguration
// übertragen und geprüft"; else the first field that differs, with what the
// transmitter holds and what was sent, and how many more differ.
QString configurationVerdict(const QByteArray& sentFrame, const protocol::ReplyBuffer& reply);

// `reply` is the transmitter's clock (day, hour, minute, second); `pcAtReply` the PC's
// date and time when the transmitter read it (pcClockWhenRead). Equal to the second:
// "Uhr gestellt und geprüft"; else how many whole seconds the transmitter is ahead
// ("geht vor") or behind ("geht nach"). A reply that is not a clock says so.
QString clockVerdict(const protocol::ReplyBuffer& reply, const QDate& pcDate,
                     const protocol::PcClock& pcAtReply);

// The PC's date and time when the transmitter read its clock for a reply: as the byte
// of its query arrived, `byteTime` after the query began to leave at `queryLeft`. Not
// when the reply came, which lands anywhere in the second after it, so that an exactly
// set clock compares equal wherever in the second the query fell. `steadyNow` and
// `wallNow` are read together.
QDateTime pcClockWhenRead(std::chrono::steady_clock::time_point queryLeft,
                          std::chrono::microseconds byteTime,
                          std::chrono::steady_clock::time_point steadyNow,
                          const QDateTime& wallNow);

// No reply to the read-back (the configuration's after one more try).
QString configurationUnconfirmed();
QString clockUnconfirmed();

}  // namespace tamrelo::session
