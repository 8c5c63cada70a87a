// Draws the three windows offscreen, with the PC clock at a fixed moment, into PNGs:
// main.png, serial.png and rtctst.png in the given folder. Comparing two such folders
// shows whether a change moved a pixel.
#include "session/session.h"
#include "ui/look/title.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

namespace {

bool save(QWidget& window, const QDir& folder, const char* name) {
  window.show();
  QApplication::processEvents();
  const QString path = folder.filePath(QString::fromLatin1(name));
  if (window.grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tamrelo::ui::applicationTitle());
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  tamrelo::session::Session session([] { return QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)); });
  tamrelo::ui::TForm1 form(&session);
  form.Timer1->stop();
  form.Timer1Timer();
  tamrelo::ui::TForm2 port(&session);
  tamrelo::ui::TForm3 clock(&session);
  const bool ok = save(form, folder, "main.png") && save(port, folder, "serial.png") &&
                  save(clock, folder, "rtctst.png");
  return ok ? 0 : 1;
}
