// Draws the three windows offscreen, with the PC clock at a fixed moment, into PNGs:
// main.png, serial.png and rtctst.png in the given folder. Comparing two such folders
// shows whether a change moved a pixel. With --dark the application starts with a dark
// theme's palette, to see the windows as a user of a dark desktop does; with --english
// the English translation is loaded first.
#include "session/session.h"
#include "ui/look/title.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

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
  bool dark = false;
  bool english = false;
  bool known = argc >= 2;
  for (int i = 1; i + 1 < argc; ++i) {
    dark = dark || std::strcmp(argv[i], "--dark") == 0;
    english = english || std::strcmp(argv[i], "--english") == 0;
    known = known &&
            (std::strcmp(argv[i], "--dark") == 0 || std::strcmp(argv[i], "--english") == 0);
  }
  if (!known) {
    std::fprintf(stderr, "usage: %s [--dark] [--english] <folder>\n", argv[0]);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tamrelo::ui::applicationTitle());
  // Light text on dark grey, as a dark theme hands it to the program.
  if (dark) QApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
  QTranslator translator;
  if (english) {
    if (!translator.load(QStringLiteral(":/i18n/tamrelo_en.qm"))) {
      std::fprintf(stderr, "the English translation is missing\n");
      return 1;
    }
    QApplication::installTranslator(&translator);
  }
  const char* const folderName = argv[argc - 1];
  const QDir folder(QString::fromLocal8Bit(folderName));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot make %s\n", folderName);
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
