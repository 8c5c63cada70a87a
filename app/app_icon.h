#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tamrelo::app {

// The sizes, in pixels, of the icon's PNGs that the program carries: those a title
// bar, a task bar and a window switcher ask for, at 100 % and at 200 %, so that a scaled
// screen shows the icon sharp. The largest hicolor size is only installed for the menu.
QList<int> windowIconSizesPx();

// The fox of the banner, the same icon the menu entry shows, in each size of
// windowIconSizesPx(): its PNGs decoded when the program was built, so that starting
// it decodes none. Made at once: the first window shown hands every size to the window
// system.
QIcon applicationIcon();

// The name of the program's desktop entry without ".desktop"; desktops that take
// window icons from the entry (Wayland) find it by this name.
QString desktopEntryName();

}  // namespace tamrelo::app
