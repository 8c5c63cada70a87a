#pragma once

#include <QLoggingCategory>

namespace tamrelo::session {

// What the session does on the line: each query sent (what and for whom), the deadlines
// reached, the read-backs and their verdicts, the clock set's plans, the query in flight
// ended and why. Off by default (warnings only); QT_LOGGING_RULES="tamrelo.*=true"
// switches it on. Each message is only built when the category is on.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

}  // namespace tamrelo::session
