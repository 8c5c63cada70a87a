// Draws the four windows offscreen, with the PC clock at a fixed moment, into PNGs:
// main.png, serial.png, rtctst.png and hunt.png (a made-up hunt of five foxes, three
// prepared, one failed) in the given folder, and that hunt's record as exported,
// hunt.pdf, with its first page drawn as hunt-page.png. Comparing two such folders
// shows whether a change moved a pixel. With --dark the application starts with a dark
// theme's palette, to see the windows as a user of a dark desktop does; with --english
// the English translation is loaded first.
#include "hunt/hunt.h"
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

using tamrelo::session::ClockCheck;
using tamrelo::clock::ClockOffset;
using tamrelo::session::ConfigurationCheck;
using tamrelo::hunt::FoxRow;

// Five foxes on the 3rd at 15:00, 90 s each, 100 runs: the hunt ends on the 4th at
// 03:30. Fox 1 to 3 were prepared the evening before (the 2nd, 20:01 to 20:03) and checked
// this morning at 08:31 to 08:33: fox 1 gains 2 ppm, fox 2 loses 3 ppm, fox 3 gains
// 18 ppm and will be 2 s ahead at the end. Fox 4 holds a transmit time of 60 s
// instead of 90, prepared this morning; fox 5 still to do.
tamrelo::hunt::HuntRecord madeUpHunt() {
  tamrelo::hunt::HuntRecord record;
  record.plan = {3, 15, 0, 0, 5, 90, 100};
  record.begunAt = QDateTime(QDate(2024, 5, 2), QTime(19, 58, 40));
  const double offsetsMs[] = {2340, -680, 120, 5210};
  const double ratesPpm[] = {2, -3, 18};
  for (int fox = 1; fox <= 4; ++fox) {
    tamrelo::hunt::FoxRunRecord run;
    run.fox = fox;
    const auto sent = record.plan.configurationFor(fox);
    std::array<QString, tamrelo::session::kConfigurationFields> held;
    for (std::size_t i = 0; i < sent.size(); ++i) held.at(i) = QString::number(sent.at(i));
    std::vector<tamrelo::session::ConfigurationField> differing;
    if (fox == 4) {
      held.at(6) = QStringLiteral("60");
      differing.push_back(tamrelo::session::ConfigurationField::TransmitTime);
    }
    run.kind = FoxRow::Run::Prepare;
    run.state = fox == 4 ? FoxRow::State::Failed : FoxRow::State::Prepared;
    run.failedStep = fox == 4 ? FoxRow::Step::Configuration : FoxRow::Step::None;
    const QDateTime ended = fox == 4 ? QDateTime(QDate(2024, 5, 3), QTime(9, 4, 40))
                                     : QDateTime(QDate(2024, 5, 2), QTime(20, fox, 12 + 7 * fox));
    run.startedAt = ended.addSecs(-5);
    run.clockBefore = ClockOffset{ClockOffset::Outcome::Found, offsetsMs[fox - 1], 20};
    run.clockBeforeAt = ended.addSecs(-4);
    run.clockSetAt = ended.addSecs(-3);
    run.clockSetCheck = ClockCheck{ClockCheck::Outcome::Compared, 0};
    run.configuration =
        ConfigurationCheck{ConfigurationCheck::Outcome::Compared, sent, held, differing};
    run.endedAt = ended;
    record.runs.push_back(run);
  }
  for (int fox = 1; fox <= 3; ++fox) {
    const tamrelo::hunt::FoxRunRecord& prepared = record.runs.at(static_cast<std::size_t>(fox - 1));
    tamrelo::hunt::FoxRunRecord check;
    check.fox = fox;
    check.kind = FoxRow::Run::Check;
    check.state = FoxRow::State::Checked;
    check.endedAt = QDateTime(QDate(2024, 5, 3), QTime(8, 30 + fox, 5));
    check.startedAt = check.endedAt->addSecs(-3);
    check.clockNowAt = check.endedAt->addSecs(-1);
    const double sinceSetMs = static_cast<double>(prepared.clockSetAt->msecsTo(*check.clockNowAt));
    check.clockNow = ClockOffset{ClockOffset::Outcome::Found, ratesPpm[fox - 1] * 1e-6 * sinceSetMs, 8};
    check.configuration = prepared.configuration;
    record.runs.push_back(check);
  }
  tamrelo::hunt::layOutRows(record);
  return record;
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
  const tamrelo::hunt::HuntRecord record = madeUpHunt();
  tamrelo::hunt::writeHuntRecord(
      tamrelo::hunt::newHuntRecordPath(hunts.path(), record.begunAt), record);
  tamrelo::hunt::Hunt hunt(session, hunts.path());
  tamrelo::ui::TForm4 huntWindow(&session, &hunt, [&form] { return form.configurationFields(); });
  const bool ok = save(form, folder, "main.png") && save(port, folder, "serial.png") &&
                  save(clock, folder, "rtctst.png") && save(huntWindow, folder, "hunt.png") &&
                  huntWindow.saveRecord(folder.filePath(QStringLiteral("hunt.pdf")),
                                        tamrelo::ui::HuntExportFormat::Pdf) &&
                  savePage(record, folder, "hunt-page.png");
  return ok ? 0 : 1;
}
