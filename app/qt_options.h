#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tamrelo::app {

// A Qt option written in a form that Qt does not take.
struct QtOptionFault {
  enum class Kind {
    MissingValue,   // "-style" last, without its value
    JoinedValue,    // "-platform=offscreen": Qt takes this value only as the next argument
    UnwantedValue,  // "-reverse=1": the option takes no value
  };
  Kind kind = Kind::MissingValue;
  QString option;    // as typed, without "=value": "-style", "--platform"
  QString argument;  // the whole argument: "-platform=offscreen"
};

// A command line split into the options the application object takes for itself and
// the program's own arguments.
struct SplitArguments {
  QStringList program;  // the program's path, then the arguments that are not Qt's
  QStringList qt;       // Qt's options with their values, in their order
  std::optional<QtOptionFault> fault;  // the first Qt option in a form Qt does not take
};

// Takes out the options that Qt's QApplication reads and removes from the command line
// (-platform offscreen, -style Fusion, -reverse, the -session <id> an X11 session
// manager passes on restore, ...), with one dash or two, and each with its value, the
// way Qt takes them: every one of them, wherever it stands, and the argument after one
// that takes a value, whatever that argument looks like. `arguments` starts with the
// program's path.
SplitArguments splitQtOptions(const QStringList& arguments);

}  // namespace tamrelo::app
