/*
 * Gives the German suffix for denied access, its colon included.
 */
#include "connection_line.h"

namespace tamrelo::ui {

QString noPermissionText() { return QStringLiteral(": kein Zugriff"); }

}  // namespace tamrelo::ui
