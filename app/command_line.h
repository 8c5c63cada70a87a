#pragma once

#include "language.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tamrelo::app {

// What the program's command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::optional<QString> portName;  // --port: opened at start in place of COM1
  // --port auto: every port is asked at start, and the first where a fox answers opened.
  bool findPort = false;
  // --lang; set beside an error in another argument too, so that the error can be told
  // in the language asked for.
  std::optional<Language> language;
  bool log = false;  // --log: the line's log on standard error
  QString error;  // Action::Error: one line that names the offending argument
};

// Reads the arguments (the program's path first), without printing or ending anything.
// Qt's own options (-style Fusion, -platform offscreen, ...) are left to the application
// object, which reads them from the same command line; one in a form Qt does not take
// is an error. The error message and the help are in the language installed at the time
// of the call.
CommandLine parseCommandLine(const QStringList& arguments);

// The text --help prints: the options and what each does, no line as wide as an
// 80-column console.
QString commandLineHelp();

// The text --version prints: "Tamrelo 0.1.0".
QString versionText();

}  // namespace tamrelo::app
