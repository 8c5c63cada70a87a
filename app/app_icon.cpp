/*
 * Turns the build's icon sizes and application id into Qt values.
 */
#include "app_icon.h"

namespace tamrelo::app {

QList<int> windowIconSizesPx() { return {TAMRELO_WINDOW_ICON_SIZES_PX}; }

QString desktopEntryName() { return QStringLiteral(TAMRELO_APP_ID); }

}  // namespace tamrelo::app
