#pragma once

#include "search/port_search_plan.h"
#include "session/session.h"
#include "ui/windows/main_window.h"

#include <QString>

#include <memory>
#include <optional>

namespace tamrelo::ui {
class TForm2;
class TForm3;
class TForm4;
}  // namespace tamrelo::ui

namespace tamrelo::hunt {
class Hunt;
}

namespace tamrelo::app {

// What the command line changes about the start; the defaults start the program as it
// always starts.
struct StartOptions {
  // The port the main window opens at start and the port dialog shows; without it the
  // session's own, COM1.
  std::optional<QString> portName;
  // Asks every offered port before the main window opens one, and names the first where
  // a fox answers; when none does, the fallback below, and the connection line says that
  // no fox was found.
  bool findPort = false;
  // The ports the search at start asks and the port dialog offers.
  search::PortOffer offer;
  // The port opened when the search at start finds no fox; without it the session's
  // own, COM1. A test names a port of its own here, as it offers its own ports above.
  std::optional<QString> fallbackPortName;
};

// Where the hunt window's records go: the application's data folder, "hunts" in it
// (on Linux ~/.local/share/Tamrelo/hunts).
QString huntRecordFolder();

// The session, which owns the line, the program's windows and the hunt that drives the
// session for the hunt window, created in start-up order: the main window (which opens
// the port), then the port dialog and the clock test window and the hunt, all hidden.
// The hunt window, its table and its record wait until "Fuchsjagd" first opens it: a
// start that prepares no hunt does not pay for them. Once made it stays, hidden when
// closed, so that a step goes on and the window shows it again as it was. They are
// destroyed in reverse order, each window hidden first with the effects of hiding it: an
// open port dialog gives the port back before the main window closes it for good, and
// the session goes last.
class Program {
 public:
  explicit Program(session::Session::WallClock clock = {}, const StartOptions& options = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  session::Session* Session() const { return session_.get(); }
  ui::TForm1* Form1() const { return form1_.get(); }
  ui::TForm2* Form2() const { return form2_.get(); }
  ui::TForm3* Form3() const { return form3_.get(); }
  hunt::Hunt* Hunt() const { return hunt_.get(); }
  // The hunt window; null until "Fuchsjagd" has first opened it.
  ui::TForm4* Form4() const { return form4_.get(); }

 private:
  std::unique_ptr<session::Session> session_;
  std::unique_ptr<ui::TForm1> form1_;
  std::unique_ptr<ui::TForm2> form2_;
  std::unique_ptr<ui::TForm3> form3_;
  // The hunt window, made now if it is not made yet.
  ui::TForm4* huntWindow();

  std::unique_ptr<hunt::Hunt> hunt_;
  std::unique_ptr<ui::TForm4> form4_;
};

// Sets the application's title, its window icon and the name of its desktop entry;
// call once the QApplication exists.
void initialiseApplication();

// Start-up, message loop and shut-down; returns the loop's exit code.
int run(const StartOptions& options = {});

}  // namespace tamrelo::app
