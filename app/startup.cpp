#include "startup.h"

#include "app_icon.h"
#include "ui/look/title.h"
#include "ui/windows/fuchsjagd.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include "hunt/hunt.h"
#include "search/port_search.h"

#include <QApplication>
#include <QEventLoop>
#include <QStandardPaths>

namespace tamrelo::app {
namespace {

// Asks every offered port whether a fox answers; the search's own deadline ends the wait.
std::optional<QString> findFox(session::Session& session, const search::PortOffer& offer) {
  search::PortSearch* search = session.portSearch();
  std::optional<QString> fox;
  QEventLoop loop;
  QObject::connect(search, &search::PortSearch::finished, &loop,
                   [&](const search::PortSearchResult& result) {
                     fox = result.firstFox();
                     loop.quit();
                   });
  search->start(search::offeredPortNames(offer.fixedNames, offer.systemPorts()));
  if (search->running()) loop.exec();
  return fox;
}

// The port is named before the main window is made, since making it opens the port:
// the first open goes to the name given, or to the one the search found.
std::unique_ptr<session::Session> startSession(session::Session::WallClock clock,
                                               const StartOptions& options) {
  auto session = std::make_unique<session::Session>(std::move(clock));
  if (options.findPort) {
    if (const std::optional<QString> fox = findFox(*session, options.offer)) {
      session->setPortName(*fox);
    } else {
      if (options.fallbackPortName) session->setPortName(*options.fallbackPortName);
      session->noFoxFound();
    }
  } else if (options.portName) {
    session->setPortName(*options.portName);
  }
  return session;
}

}  // namespace

QString huntRecordFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/hunts");
}

Program::Program(session::Session::WallClock clock, const StartOptions& options)
    : session_(startSession(std::move(clock), options)),
      form1_(std::make_unique<ui::TForm1>(session_.get())),
      form2_(std::make_unique<ui::TForm2>(session_.get())),
      form3_(std::make_unique<ui::TForm3>(session_.get())),
      hunt_(std::make_unique<hunt::Hunt>(*session_, huntRecordFolder())) {
  form2_->setPortOffer(options.offer);
  form1_->setSecondaryWindows(form2_.get(), form3_.get());
  form1_->setHuntWindow([this] { return huntWindow(); });
}

ui::TForm4* Program::huntWindow() {
  if (!form4_) {
    form4_ = std::make_unique<ui::TForm4>(session_.get(), hunt_.get(),
                                          [this] { return form1_->configurationFields(); });
    form4_->setOpener(form1_.get());
  }
  return form4_.get();
}

Program::~Program() {
  // The hunt window stops the hunt's watch when hidden; a step still running ends with
  // the hunt, before the port closes.
  form1_->setHuntWindow({});
  if (form4_) form4_->hide();
  form4_.reset();
  hunt_.reset();
  // The main window forgets each window before it goes, since hiding the port dialog
  // reopens the port and a reply could be routed while the others are torn down.
  form3_->hide();
  form1_->setSecondaryWindows(form2_.get(), nullptr);
  form3_.reset();
  form2_->hide();
  form1_->setSecondaryWindows(nullptr, nullptr);
  form2_.reset();
  form1_.reset();
  session_.reset();
}

void initialiseApplication() {
  // The application name, not a display name: Qt would append a display name to every
  // window caption ("Schnittstelle — Tamrelo").
  QApplication::setApplicationName(ui::applicationTitle());
  // Written into the hunt's exported record.
  QApplication::setApplicationVersion(QStringLiteral(TAMRELO_VERSION));
  QApplication::setWindowIcon(applicationIcon());
  QApplication::setDesktopFileName(desktopEntryName());
}

int run(const StartOptions& options) {
  initialiseApplication();
  Program program({}, options);
  program.Form1()->show();
  return QApplication::exec();
}

}  // namespace tamrelo::app
