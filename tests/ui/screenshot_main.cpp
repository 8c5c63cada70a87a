// Draws the main window offscreen, with the PC clock at a fixed moment, into a PNG.
#include "look.h"
#include "main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tamrelo::ui::applicationTitle());
  tamrelo::ui::TForm1 form([] { return QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)); });
  form.Timer1->stop();
  form.Timer1Timer();
  form.show();
  QApplication::processEvents();
  if (!form.grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
