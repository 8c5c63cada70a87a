/*
 * Gives the translated no-access text without naming a user group.
 */
#include "connection_line.h"

#include <QCoreApplication>

namespace tamrelo::session {

QString noPermissionText() {
  return QCoreApplication::translate("ConnectionLine", ": kein Zugriff");
}

}  // namespace tamrelo::session
