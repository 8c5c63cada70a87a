#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Tamrelo"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tamrelo"));
  window.show();
  return QApplication::exec();
}
