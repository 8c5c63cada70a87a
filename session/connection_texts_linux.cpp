#include "connection_line.h"

namespace tamrelo::session {

// Serial devices belong to the group "dialout" on Linux; a user outside it is refused.
QString noPermissionText() { return QStringLiteral(": kein Zugriff (Gruppe dialout?)"); }

}  // namespace tamrelo::session
