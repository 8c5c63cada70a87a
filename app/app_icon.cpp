#include "app_icon.h"

namespace tamrelo::app {

QList<int> windowIconSizesPx() { return {16, 24, 32, 48, 64}; }

QIcon applicationIcon() {
  QIcon icon;
  for (const int size : windowIconSizesPx()) {
    icon.addFile(QStringLiteral(":/icons/%1x%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QString desktopEntryName() { return QStringLiteral(TAMRELO_APP_ID); }

}  // namespace tamrelo::app
