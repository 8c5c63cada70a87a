// The floor for the start-up benchmark: a bare Qt window of the main window's size,
// a client area of 590 x 274 under a menu bar, with four line edits and nothing else.
// No fonts, no serial port, no pictures of its own.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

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
  for (int i = 0; i < 4; ++i) {
    auto* edit = new QLineEdit(QStringLiteral("00"), client);
    edit->setGeometry(kEditLeftPx + i * kEditStepPx, kEditTopPx, kEditWidthPx, kEditHeightPx);
  }
  window.show();
  return QApplication::exec();
}
