#include "command_line.h"
#include "console.h"
#include "language.h"
#include "line_log.h"
#include "startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

using tamrelo::app::CommandLine;
using tamrelo::app::ConsoleStream;

// What the program ends with when its command line cannot be read, as other command-line
// programs do.
constexpr int kBadCommandLineExitCode = 2;

}  // namespace

int main(int argc, char* argv[]) {
  // Read before any application object exists, so that --help, --version and a bad
  // command line need no display. Qt's own options are left in argv for QApplication.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const CommandLine line = tamrelo::app::parseCommandLine(arguments);
  const tamrelo::app::Language language = line.language.value_or(
      tamrelo::app::systemLanguage(QLocale::system().uiLanguages()));

  if (line.action == CommandLine::Action::Run) {
    // Before the application object, so that its own messages are in the log too.
    if (line.log) tamrelo::app::startLineLog();
    QApplication application(argc, argv);
    tamrelo::app::installTranslations(language);
    tamrelo::app::StartOptions start;
    start.portName = line.portName;
    start.findPort = line.findPort;
    return tamrelo::app::run(start);
  }

  QCoreApplication application(argc, argv);
  tamrelo::app::installTranslations(language);
  // Read again now that the translations are in: its messages and the help come in the
  // user's language.
  const CommandLine told = tamrelo::app::parseCommandLine(arguments);
  switch (told.action) {
    case CommandLine::Action::Error:
      tamrelo::app::tellUser(ConsoleStream::Error, QStringLiteral("tamrelo: %1\n").arg(told.error));
      return kBadCommandLineExitCode;
    case CommandLine::Action::Help:
      tamrelo::app::tellUser(ConsoleStream::Output, tamrelo::app::commandLineHelp());
      return 0;
    case CommandLine::Action::Version:
      tamrelo::app::tellUser(ConsoleStream::Output, tamrelo::app::versionText() + u'\n');
      return 0;
    case CommandLine::Action::Run:
      break;
  }
  return 0;
}
