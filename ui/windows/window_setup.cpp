/*
 * Gives secondary windows their look at once but settles their place late. Both placing functions
 * only hang an event filter on the window; the geometry is worked out at its first show event,
 * when the frame margins can be read. They must therefore be called before that show. Positions
 * are computed for the whole frame and turned back into a client size only for a resize.
 */
#include "window_setup.h"

#include "ui/look/window_font.h"
#include "ui/look/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace tamrelo::ui {
namespace {

// Runs `place` once, when `window` is first shown: after its platform window is made,
// so that its frame is known, and before it is on the screen.
class FirstShow : public QObject {
 public:
  // The window is the parent and so owns the filter: callers may drop the pointer, and a window
  // that is never shown still frees it.
  FirstShow(QWidget* window, std::function<void()> place)
      : QObject(window), window_(window), place_(std::move(place)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      // Removed before `place_` runs, so a further show event cannot place the window twice. The
      // object is still inside its own handler, hence deleteLater() rather than delete.
      window_->removeEventFilter(this);
      place_();
      deleteLater();
    }
    // The window still has to receive its show event.
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> place_;
};

QMargins frameMargins(const QWidget* window) {
  return window->windowHandle() != nullptr ? window->windowHandle()->frameMargins() : QMargins();
}

// The window's frame: where move() puts it, its title bar and border around its size.
QRect frameOf(const QWidget* window) {
  // With margins of 8, 31, 8 and 8, a client of 158 x 132 gives a frame of 174 x 171.
  return QRect(window->pos(), window->size().grownBy(frameMargins(window)));
}

// A point on no screen falls back to the window's screen, then the primary one. An empty result
// tells callers to leave the window as it is.
QRect availableAreaAt(const QPoint& point, const QWidget* window) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  if (screen == nullptr) screen = window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

void keepWhollyOnScreen(QWidget* window) {
  new FirstShow(window, [window] {
    const QRect frame = frameOf(window);
    const QRect available = availableAreaAt(frame.topLeft(), window);
    if (available.isEmpty()) return;
    const QRect placed = keptInside(frame, available);
    if (placed != frame) window->move(placed.topLeft());
  });
}

void openBesideOnFirstShow(QWidget* window, std::function<const QWidget*()> opener) {
  // `opener` is kept by the filter and called only at the show.
  new FirstShow(window, [window, opener = std::move(opener)] {
    const QWidget* by = opener ? opener() : nullptr;
    const QMargins margins = frameMargins(window);
    const QRect frame = frameOf(window);
    QRect placed;
    if (by != nullptr) {
      const QRect byFrame = by->frameGeometry();
      const QRect available = availableAreaAt(byFrame.center(), by);
      if (available.isEmpty()) return;
      placed = besideOpener(frame.size(), byFrame, available);
    } else {
      const QRect available = availableAreaAt(frame.center(), window);
      if (available.isEmpty()) return;
      const QSize size = frame.size().boundedTo(available.size());
      placed = QRect(QPoint(), size);
      placed.moveCenter(available.center());
      placed = keptInside(placed, available);
    }
    window->move(placed.topLeft());
    // move() takes the frame's corner, but resize() the size without the frame.
    const QSize client = placed.marginsRemoved(margins).size();
    if (client != window->size()) window->resize(client);
  });
}

void setLightPalette(QWidget* window, WindowBackground background) {
  window->setPalette(windowPalette(QGuiApplication::palette(), background));
  window->setAutoFillBackground(true);
}

void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, WindowBackground background) {
  constexpr int kSecondaryWindowFontPx = 11;
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setFixedSize(client);
  window->move(position);
  // The position is read at the first show, so a move() before then still counts.
  keepWhollyOnScreen(window);
  window->setFont(windowFont(kSecondaryWindowFontPx));
  setLightPalette(window, background);
}

Qt::WindowFlags fixedWindowFlags() {
  // CustomizeWindowHint drops the default buttons, leaving those named here.
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace tamrelo::ui
