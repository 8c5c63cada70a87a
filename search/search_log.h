#pragma once

#include <QLoggingCategory>

namespace tamrelo::search {

// What the search for a transmitter asks and finds. Its lines go out under the session's
// category name, tamrelo.session: the session hands the search out, and switching that
// category on shows both.
Q_DECLARE_LOGGING_CATEGORY(lcSearch)

}  // namespace tamrelo::search
