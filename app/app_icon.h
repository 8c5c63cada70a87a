#pragma once

#include <QIcon>
#include <QList>
#include <QString>

namespace tamrelo::app {

// The sizes, in pixels, of the icon's PNGs that the program carries: those a title
// bar, a task bar and a window switcher ask for. The larger hicolor sizes are only
// installed for the menu.
QList<int> windowIconSizesPx();

// The fox of the banner, the same icon the menu entry shows, from the program's
// resources. Only the names are set here: each PNG is decoded when a window first
// asks for that size.
QIcon applicationIcon();

// The name of the program's desktop entry without ".desktop"; desktops that take
// window icons from the entry (Wayland) find it by this name.
QString desktopEntryName();

}  // namespace tamrelo::app
