/*
 * Gives the no-access text without naming a group to join.
 */
#include "connection_line_text.h"

#include <QCoreApplication>

namespace tamrelo::ui {

QString noPermissionText() {
  return QCoreApplication::translate("ConnectionLine", ": kein Zugriff");
}

}  // namespace tamrelo::ui
