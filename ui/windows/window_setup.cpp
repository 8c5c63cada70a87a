#include "window_setup.h"

#include "ui/look/window_font.h"

#include <QGuiApplication>
#include <QWidget>

namespace tamrelo::ui {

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
  window->setFont(windowFont(kSecondaryWindowFontPx));
  setLightPalette(window, background);
}

Qt::WindowFlags fixedWindowFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace tamrelo::ui
