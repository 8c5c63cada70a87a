#include "connection_line.h"

#include <QCoreApplication>

namespace tamrelo::session {

// Serial devices belong to the group "dialout" on Linux; a user outside it is refused.
QString noPermissionText() {
  return QCoreApplication::translate("ConnectionLine", ": kein Zugriff (Gruppe dialout?)");
}

}  // namespace tamrelo::session
