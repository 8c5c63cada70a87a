// Loaded into the packaged program under wine by scripts/test-windows
// (QT_PLUGIN_PATH=<build>/probe-plugins, QT_QPA_GENERIC_PLUGINS=tamreloprobe): waits for
// the main window to be on the screen, writes the texts it shows, opens the hunt window
// with a click on its menu item, writes that window's texts, and ends the program by
// closing its windows. The report goes to the file TAMRELO_PROBE_REPORT, with each
// window's frame and whether it lies wholly inside the screen's free area; with
// TAMRELO_PROBE_GRAB set, each window's picture goes into that folder (main.png,
// hunt.png), and the whole screen with both windows on it (screen.png). The program
// itself carries nothing of this.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr auto kPollPeriod = 100ms;
// How long the program may take to show a window under wine on a loaded machine.
constexpr auto kWindowLimit = 60s;
// After a window is exposed, the time it is given to paint before it is photographed.
constexpr auto kPaintSettle = 1s;

// A text as it is read: without the mark of its Alt letter ("&Zeit holen"; "&&" is "&").
QString readText(const QString& text) {
  QString read;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    read += text[i];
  }
  return read;
}

QWidget* shownWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible() && widget->windowHandle() != nullptr &&
        widget->windowHandle()->isExposed()) {
      return widget;
    }
  }
  return nullptr;
}

class Probe : public QObject {
 public:
  Probe() {
    connect(&poll_, &QTimer::timeout, this, [this] { step(); });
    poll_.start(kPollPeriod);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { fail(QStringLiteral("no window")); });
    deadline_.start(kWindowLimit);
  }

 private:
  enum class Waiting { MainWindow, HuntWindow, Done };

  void step() {
    if (waiting_ == Waiting::MainWindow) {
      if (QWidget* main = shownWindow(QStringLiteral("Form1"))) {
        waiting_ = Waiting::Done;
        QTimer::singleShot(kPaintSettle, this, [this, main] {
          report(main);
          grab(main, QStringLiteral("main.png"));
          clickMenuItem(main, QStringLiteral("MainMenu1"), QStringLiteral("Fuchsjagd1"));
          waiting_ = Waiting::HuntWindow;
          deadline_.start(kWindowLimit);
        });
      }
    } else if (waiting_ == Waiting::HuntWindow) {
      if (QWidget* hunt = shownWindow(QStringLiteral("Form4"))) {
        waiting_ = Waiting::Done;
        QTimer::singleShot(kPaintSettle, this, [this, hunt] {
          report(hunt);
          grab(hunt, QStringLiteral("hunt.png"));
          grabScreen(hunt->screen(), QStringLiteral("screen.png"));
          write(QStringLiteral("done\n"));
          deadline_.stop();
          QApplication::closeAllWindows();
        });
      }
    }
  }

  // The window's title and the texts of its menu bar, buttons and captions, one a line,
// as they are read.
  void report(QWidget* window) {
    QString text;
    QTextStream out(&text);
    out << "window " << window->objectName() << ": " << window->windowTitle() << '\n';
    const QRect frame = window->frameGeometry();
    const QRect free = window->screen()->availableGeometry();
    out << "  frame " << box(frame) << " on the free area " << box(free)
        << (free.contains(frame) ? ": whole" : ": partly off") << '\n';
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>()) {
      for (const QAction* action : bar->actions()) {
        out << "  menu: " << readText(action->text()) << '\n';
      }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && !button->text().isEmpty()) {
        out << "  button " << button->objectName() << ": " << readText(button->text()) << '\n';
      }
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
      if (label->isVisible() && !label->text().isEmpty()) {
        out << "  label " << label->objectName() << ": " << readText(label->text()) << '\n';
      }
    }
    write(text);
  }

  // As a user clicks: a press and a release on the item's place in the menu bar.
  static void clickMenuItem(QWidget* window, const QString& barName, const QString& actionName) {
    auto* bar = window->findChild<QMenuBar*>(barName);
    auto* action = window->findChild<QAction*>(actionName);
    if (bar == nullptr || action == nullptr) return;
    const QPointF at = bar->actionGeometry(action).center();
    const QPointF global = bar->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &press);
    QCoreApplication::sendEvent(bar, &release);
  }

  static QString box(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }

  static void grab(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TAMRELO_PROBE_GRAB");
    if (folder.isEmpty()) return;
    QScreen* screen = window->screen();
    const QRect frame = window->frameGeometry().translated(-screen->geometry().topLeft());
    screen->grabWindow(0).copy(frame).save(folder + u'/' + name);
  }

  static void grabScreen(QScreen* screen, const QString& name) {
    const QString folder = qEnvironmentVariable("TAMRELO_PROBE_GRAB");
    if (!folder.isEmpty()) screen->grabWindow(0).save(folder + u'/' + name);
  }

  static void write(const QString& text) {
    QFile file(qEnvironmentVariable("TAMRELO_PROBE_REPORT"));
    if (file.open(QIODevice::Append)) file.write(text.toUtf8());
  }

  void fail(const QString& why) {
    QString windows;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      windows += QStringLiteral(" %1 (%2%3)")
                     .arg(widget->objectName(), widget->isVisible() ? u"shown" : u"hidden",
                          widget->windowHandle() != nullptr && widget->windowHandle()->isExposed()
                              ? u", exposed"
                              : u"");
    }
    write(QStringLiteral("failed: %1; windows:%2\n").arg(why, windows));
    QCoreApplication::exit(3);
  }

  QTimer poll_;
  QTimer deadline_;
  Waiting waiting_ = Waiting::MainWindow;
};

}  // namespace

class ProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

 public:
  QObject* create(const QString& /*key*/, const QString& /*specification*/) override {
    return new Probe;
  }
};

#include "probe_plugin.moc"
