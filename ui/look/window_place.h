#pragma once

#include <QRect>
#include <QSize>

namespace tamrelo::ui {

// Where the program's windows open on a screen. Every rectangle is a window's frame, its
// title bar and border included, in the screen's logical pixels (those the layout is in,
// at any scale); `available` is the screen's area less the taskbar and the like.

// A window whose place is fixed, at `frame`: where it is while it lies wholly inside
// `available`; else moved just enough to lie inside. One larger than the area keeps its
// top left inside it, so that its title bar can be reached.
QRect keptInside(const QRect& frame, const QRect& available);

// A window of `size` that `opener` (another window's frame) opens: beside the opener,
// to its right, else left, else below, else above, wherever it lies wholly inside
// `available` without covering the opener; where no side has the room, on the side
// where it covers the least of the opener. Along the opener's edge it starts level with
// the opener's top (or left) and moves just enough to be whole. A window larger than the
// area is made as large as the area.
QRect besideOpener(const QSize& size, const QRect& opener, const QRect& available);

}  // namespace tamrelo::ui
