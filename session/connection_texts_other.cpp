#include "connection_line.h"

namespace tamrelo::session {

QString noPermissionText() { return QStringLiteral(": kein Zugriff"); }

}  // namespace tamrelo::session
