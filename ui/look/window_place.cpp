#include "window_place.h"

#include <algorithm>
#include <array>

namespace tamrelo::ui {
namespace {

// `start` moved just enough for a length `length` to lie within [`least`, `least` +
// `room`); where it is longer than the room, at `least`.
int keptWithin(int start, int length, int least, int room) {
  return std::max(least, std::min(start, least + room - length));
}

qint64 coveredArea(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

}  // namespace

QRect keptInside(const QRect& frame, const QRect& available) {
  return QRect(QPoint(keptWithin(frame.left(), frame.width(), available.left(), available.width()),
                      keptWithin(frame.top(), frame.height(), available.top(), available.height())),
               frame.size());
}

QRect besideOpener(const QSize& size, const QRect& opener, const QRect& available) {
  const QSize fitting = size.boundedTo(available.size());
  const int w = fitting.width();
  const int h = fitting.height();
  // Right, left, below, above: the first of the best wins.
  const std::array<QPoint, 4> sides{{
      {opener.right() + 1, opener.top()},
      {opener.left() - w, opener.top()},
      {opener.left(), opener.bottom() + 1},
      {opener.left(), opener.top() - h},
  }};
  QRect best;
  qint64 bestCovered = -1;
  for (const QPoint& side : sides) {
    const QRect placed = keptInside(QRect(side, fitting), available);
    const qint64 covered = coveredArea(placed, opener);
    if (bestCovered < 0 || covered < bestCovered) {
      best = placed;
      bestCovered = covered;
    }
  }
  return best;
}

}  // namespace tamrelo::ui
