// Draws the four windows offscreen, with the PC clock at a fixed moment, into PNGs:
// main.png, serial.png, rtctst.png and hunt.png (the made-up hunt of made_up_hunt.h,
// five foxes) in the given folder, and that hunt's record as exported, hunt.pdf, with its
// first page drawn as hunt-page.png, and the same hunt after a day of checks at the start
// site, hunt-long.pdf, which runs onto a second page. Comparing two such folders shows
// whether a change moved a pixel. With --dark the application starts with a dark
// theme's palette, to see the windows as a user of a dark desktop does; with --english
// the English translation is loaded first.
#include "hunt/hunt.h"
#include "made_up_hunt.h"
#include "hunt/hunt_record_file.h"
#include "hunt/run_history.h"
#include "session/session.h"
#include "ui/look/title.h"
#include "ui/windows/fuchsjagd.h"
#include "ui/windows/hunt_export.h"
#include "ui/windows/main_window.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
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

// The exported record's first page as a picture, to look at without a PDF reader: A4
// at 100 dots per inch, within the PDF's margins.
bool savePage(const tamrelo::hunt::HuntRecord& record, const QDir& folder, const char* name) {
  constexpr int kDotsPerInch = 100;
  constexpr double kMmPerInch = 25.4;
  constexpr double kPageMm[] = {210, 297};
  constexpr double kMarginMm = 15;
  const auto dots = [](double mm) { return static_cast<int>(mm / kMmPerInch * kDotsPerInch); };
  QImage page(dots(kPageMm[0]), dots(kPageMm[1]), QImage::Format_RGB32);
  page.setDotsPerMeterX(static_cast<int>(kDotsPerInch / kMmPerInch * 1000));
  page.setDotsPerMeterY(page.dotsPerMeterX());
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.translate(dots(kMarginMm), dots(kMarginMm));
  tamrelo::ui::paintHuntRecord(
      painter, QSizeF(page.width() - 2 * dots(kMarginMm), page.height() - 2 * dots(kMarginMm)),
      record, {QDateTime(QDate(2024, 5, 3), QTime(9, 5, 7)), QStringLiteral("0.1.0")},
      [] { return false; });
  painter.end();
  const QString path = folder.filePath(QString::fromLatin1(name));
  if (page.save(path)) return true;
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
  QTemporaryDir hunts;
  const tamrelo::hunt::HuntRecord record = tamrelo::test::madeUpHunt();
  tamrelo::hunt::writeHuntRecord(
      tamrelo::hunt::newHuntRecordPath(hunts.path(), record.begunAt), record);
  tamrelo::hunt::Hunt hunt(session, hunts.path());
  tamrelo::ui::TForm4 huntWindow(&session, &hunt, [&form] { return form.configurationFields(); });
  const bool ok = save(form, folder, "main.png") && save(port, folder, "serial.png") &&
                  save(clock, folder, "rtctst.png") && save(huntWindow, folder, "hunt.png") &&
                  huntWindow.saveRecord(folder.filePath(QStringLiteral("hunt.pdf")),
                                        tamrelo::ui::HuntExportFormat::Pdf) &&
                  !tamrelo::ui::writeHuntPdf(folder.filePath(QStringLiteral("hunt-long.pdf")),
                                             tamrelo::test::madeUpHuntAtTheStartSite(),
                                             {QDateTime(QDate(2024, 5, 3), QTime(14, 50)),
                                              QStringLiteral("0.1.0")}) &&
                  savePage(record, folder, "hunt-page.png");
  return ok ? 0 : 1;
}
