// The floor for the start-up benchmark: a bare Qt window of the main window's size,
// a client area of 590 x 274 under a menu bar, with four line edits and nothing else.
// No fonts, no serial port, no pictures of its own.
//
// With --clock it also shows the PC clock as the main window must: every 100 ms it reads
// the local time and writes day, hour, minute and second into its four fields, each only
// where it changed.

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <array>
#include <cstring>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  constexpr int kClientWidthPx = 590;
  constexpr int kClientHeightPx = 274;
  constexpr int kEditLeftPx = 8;
  constexpr int kEditStepPx = 24;
  constexpr int kEditTopPx = 148;
  constexpr int kEditWidthPx = 20;
  constexpr int kEditHeightPx = 21;

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("bare"));
  QMenu* file = window.menuBar()->addMenu(QStringLiteral("Datei"));
  file->addAction(QStringLiteral("Ende"), &window, &QWidget::close);
  window.menuBar()->addMenu(QStringLiteral("Einstellungen"))->addAction(QStringLiteral("Schnittstelle"));
  window.menuBar()->addAction(QStringLiteral("RTC Test"));

  auto* client = new QWidget(&window);
  client->setFixedSize(kClientWidthPx, kClientHeightPx);
  window.setCentralWidget(client);
  std::array<QLineEdit*, 4> edits{};
  for (int i = 0; i < 4; ++i) {
    edits[i] = new QLineEdit(QStringLiteral("00"), client);
    edits[i]->setGeometry(kEditLeftPx + i * kEditStepPx, kEditTopPx, kEditWidthPx, kEditHeightPx);
  }
  QTimer clock;
  if (argc > 1 && std::strcmp(argv[1], "--clock") == 0) {
    constexpr int kClockRefreshMs = 100;
    QObject::connect(&clock, &QTimer::timeout, [&edits] {
      const QDateTime now = QDateTime::currentDateTime();
      const std::array<int, 4> fields{now.date().day(), now.time().hour(), now.time().minute(),
                                      now.time().second()};
      for (int i = 0; i < 4; ++i) {
        const QString text = QString::number(fields[i]);
        if (edits[i]->text() != text) edits[i]->setText(text);
      }
    });
    clock.start(kClockRefreshMs);
  }
  window.show();
  return QApplication::exec();
}
