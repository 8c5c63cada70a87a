#include "app_icon.h"

namespace tamrelo::app {

QList<int> windowIconSizesPx() { return {16, 24, 32, 48, 64}; }

QString desktopEntryName() { return QStringLiteral(TAMRELO_APP_ID); }

}  // namespace tamrelo::app
