/*
 * Defines the session's logging category in one place, so including files share it.
 */
#include "session_log.h"

namespace tamrelo::session {

Q_LOGGING_CATEGORY(lcSession, "tamrelo.session", QtWarningMsg)

}  // namespace tamrelo::session
