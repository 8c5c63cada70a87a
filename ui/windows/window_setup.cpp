#include "window_setup.h"

#include "ui/look/window_font.h"

#include <QPalette>
#include <QWidget>

namespace tamrelo::ui {

void setUpSecondaryWindow(QWidget* window, const QString& name, const QString& caption,
                          QSize client, QPoint position, const QColor& background) {
  constexpr int kSecondaryWindowFontPx = 11;
  window->setObjectName(name);
  window->setWindowTitle(caption);
  window->setAttribute(Qt::WA_QuitOnClose, false);
  window->setFixedSize(client);
  window->move(position);
  window->setFont(windowFont(kSecondaryWindowFontPx));
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, background);
  window->setPalette(pal);
  window->setAutoFillBackground(true);
}

Qt::WindowFlags fixedWindowFlags() {
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
}

}  // namespace tamrelo::ui
