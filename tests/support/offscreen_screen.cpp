/*
 * Points Qt's offscreen platform at a screen description through QT_QPA_PLATFORM, unless another
 * platform setting is already there.
 */
#include "offscreen_screen.h"

#include <QByteArray>
#include <QtGlobal>

namespace tamrelo::test {

void useFullHdOffscreenScreen() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return;
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + TAMRELO_OFFSCREEN_SCREEN);
}

}  // namespace tamrelo::test
