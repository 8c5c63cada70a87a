/*
 * Defines the search's log category, silent below warnings unless switched on.
 */
#include "search_log.h"

namespace tamrelo::search {

Q_LOGGING_CATEGORY(lcSearch, "tamrelo.session", QtWarningMsg)

}  // namespace tamrelo::search
