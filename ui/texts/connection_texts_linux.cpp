#include "connection_line_text.h"

#include <QCoreApplication>

namespace tamrelo::ui {

// Serial devices belong to the group "dialout" on Linux; a user outside it is refused.
QString noPermissionText() {
  return QCoreApplication::translate("ConnectionLine", ": kein Zugriff (Gruppe dialout?)");
}

}  // namespace tamrelo::ui
