#include "command_line.h"

#include "console.h"

#include "qt_options.h"
#include "ui/look/title.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <utility>

namespace tamrelo::app {
namespace {

// "--port auto": not a port's name, but the search for the fox.
const QString kFindPort = QStringLiteral("auto");

// The parser with the program's options. The texts are looked up when it is made, so
// that the help is in the language installed by then.
struct Parser {
  Parser()
      : port(QStringLiteral("port"),
             QCoreApplication::translate("CommandLine",
                                         "Öffnet beim Start die Schnittstelle <Name> statt COM1.") +
                 u' ' +
                 QCoreApplication::translate(
                     "CommandLine",
                     "Mit „auto“ fragt Tamrelo jede Schnittstelle, ob ein Fuchs antwortet, "
                     "und öffnet die erste, an der einer antwortet (sonst COM1)."),
             QCoreApplication::translate("CommandLine", "Name")),
        lang(QStringLiteral("lang"),
             QCoreApplication::translate("CommandLine",
                                         "Sprache der Oberfläche: de (Deutsch) oder en "
                                         "(Englisch); ohne die Option die des Systems."),
             QStringLiteral("de|en")),
        log(QStringLiteral("log"),
            QCoreApplication::translate("CommandLine",
                                        "Schreibt auf die Standardfehlerausgabe, was über die "
                                        "Leitung geht (tamrelo.*), jede Zeile mit der Uhrzeit "
                                        "auf die Millisekunde.")),
        version(QStringLiteral("version"),
                QCoreApplication::translate("CommandLine", "Zeigt die Version und endet.")),
        help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
             QCoreApplication::translate("CommandLine", "Zeigt diese Hilfe und endet.")) {
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Bereitet die Sender einer Amateurfunk-Fuchsjagd über eine serielle Leitung vor."));
    // "-bogus" is one unknown option, not five unknown letters, so that an error names it
    // as it was typed.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({port, lang, log, version, help});
  }

  bool takesValue(const QString& name) const {
    return port.names().contains(name) || lang.names().contains(name);
  }

  QCommandLineOption port;
  QCommandLineOption lang;
  QCommandLineOption log;
  QCommandLineOption version;
  QCommandLineOption help;
  QCommandLineParser parser;
};

QString needsValue(const QString& option) {
  return QCoreApplication::translate("CommandLine", "Option „%1“ braucht einen Wert").arg(option);
}

QString takesNoValue(const QString& option, const QString& argument) {
  return QCoreApplication::translate("CommandLine", "Option „%1“ nimmt keinen Wert: „%2“")
      .arg(option, argument);
}

QString qtOptionMessage(const QtOptionFault& fault) {
  switch (fault.kind) {
    case QtOptionFault::Kind::MissingValue:
      return needsValue(fault.option);
    case QtOptionFault::Kind::UnwantedValue:
      return takesNoValue(fault.option, fault.argument);
    case QtOptionFault::Kind::JoinedValue:
      break;
  }
  return QCoreApplication::translate("CommandLine",
                                     "Option „%1“ nimmt ihren Wert als eigenes Argument: „%2“")
      .arg(fault.option, fault.argument);
}

// An option argument's name, without its dashes and its "=value".
QString optionName(const QString& argument) {
  qsizetype start = 0;
  while (start < argument.size() && argument[start] == u'-') ++start;
  return argument.sliced(start).section(u'=', 0, 0);
}

bool isOptionArgument(const QString& argument) {
  return argument.size() > 1 && argument.startsWith(u'-');
}

CommandLine failure(QString message, std::optional<Language> language) {
  CommandLine line;
  line.action = CommandLine::Action::Error;
  line.language = language;
  line.error = std::move(message);
  return line;
}

// Why the parser refused arguments among which no option is unknown: one that takes a
// value came last without it, or one that takes none was given one. The parser tells
// which only in its own words, so the arguments are walked as it walks them.
QString valueError(const Parser& p, const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == u"--") break;
    if (!isOptionArgument(argument)) continue;
    const bool takesValue = p.takesValue(optionName(argument));
    const bool hasValue = argument.contains(u'=');
    const QString typed = argument.section(u'=', 0, 0);
    if (takesValue && !hasValue) {
      if (i + 1 == arguments.size()) return needsValue(typed);
      ++i;  // its value, whatever it looks like
    } else if (!takesValue && hasValue) {
      return takesNoValue(typed, argument);
    }
  }
  return p.parser.errorText();
}

// The first unknown option as it was typed.
QString typedOption(const QStringList& arguments, const QString& name) {
  for (qsizetype i = 1; i < arguments.size() && arguments[i] != u"--"; ++i) {
    if (isOptionArgument(arguments[i]) && optionName(arguments[i]) == name) {
      return arguments[i].section(u'=', 0, 0);
    }
  }
  return QStringLiteral("--") + name;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& allArguments) {
  // Qt's own options are the application object's to read, not ours.
  const SplitArguments split = splitQtOptions(allArguments);
  const QStringList& arguments = split.program;
  Parser p;
  const bool parsed = p.parser.parse(arguments);

  // The language first: an error in another argument is told in it.
  std::optional<Language> language;
  QString languageError;
  if (p.parser.isSet(p.lang)) {
    const QString name = p.parser.value(p.lang);
    language = languageNamed(name);
    if (name.isEmpty()) {
      languageError = needsValue(QStringLiteral("--lang"));
    } else if (!language) {
      languageError =
          QCoreApplication::translate("CommandLine", "Unbekannte Sprache „%1“ (de oder en)")
              .arg(name);
    }
  }

  if (split.fault) return failure(qtOptionMessage(*split.fault), language);
  if (!parsed) {
    const QStringList unknown = p.parser.unknownOptionNames();
    if (unknown.isEmpty()) return failure(valueError(p, arguments), language);
    return failure(QCoreApplication::translate("CommandLine", "Unbekannte Option „%1“")
                       .arg(typedOption(arguments, unknown.first())),
                   language);
  }
  if (!languageError.isEmpty()) return failure(languageError, std::nullopt);
  if (const QStringList stray = p.parser.positionalArguments(); !stray.isEmpty()) {
    return failure(
        QCoreApplication::translate("CommandLine", "Unerwartetes Argument „%1“").arg(stray.first()),
        language);
  }
  if (p.parser.isSet(p.port) && p.parser.value(p.port).isEmpty()) {
    return failure(needsValue(QStringLiteral("--port")), language);
  }

  CommandLine line;
  line.language = language;
  if (p.parser.isSet(p.help)) {
    line.action = CommandLine::Action::Help;
  } else if (p.parser.isSet(p.version)) {
    line.action = CommandLine::Action::Version;
  }
  if (p.parser.isSet(p.port)) {
    if (const QString port = p.parser.value(p.port); port == kFindPort) {
      line.findPort = true;
    } else {
      line.portName = port;
    }
  }
  line.log = p.parser.isSet(p.log);
  return line;
}

QString commandLineHelp() {
  // Qt lays some lines out 80 characters wide, which an 80-column console (Windows')
  // follows with an empty line.
  return withinColumns(Parser().parser.helpText(), kConsoleColumns);
}

QString versionText() { return ui::applicationTitle() + u' ' + QStringLiteral(TAMRELO_VERSION); }

}  // namespace tamrelo::app
