#pragma once

#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"

#include <QByteArray>
#include <QDate>
#include <QString>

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
// date and time when that reply began to arrive. Equal to the second: "Uhr gestellt und
// geprüft"; else how many whole seconds the transmitter is ahead ("geht vor") or behind
// ("geht nach"). A reply that is not a clock says so.
QString clockVerdict(const protocol::ReplyBuffer& reply, const QDate& pcDate,
                     const protocol::PcClock& pcAtReply);

// No reply to the read-back (the configuration's after one more try).
QString configurationUnconfirmed();
QString clockUnconfirmed();

}  // namespace tamrelo::session
