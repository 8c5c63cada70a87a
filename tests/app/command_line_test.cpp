/*
 * Feeds argument lists to parseCommandLine and compares the whole CommandLine that comes back,
 * then checks the help text by itself. Rows of kCases go through ValuesIn into CommandLineTest,
 * where one body serves good and bad input alike: the expected action decides whether an error
 * text must quote the offending argument or be empty. The rows share no state, so they can run in
 * any order or alone. Rows with Qt's own options go through the same call, which shows that these
 * neither stop the program nor change what it reads from its own options.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tamrelo::app {
namespace {

using Action = CommandLine::Action;

// Rows fill the fields by position, so a new field belongs at the end with a default; put in the
// middle, it would shift the values of the rows below.
struct ParseCase {
  const char* name;
  QStringList arguments;  // after the program's path
  Action action;
  // Empty both when no port was given and when "auto" was; findPort tells the two apart.
  std::optional<QString> portName;
  std::optional<Language> language;
  // Without the quotes around it, which the test adds.
  QString offending;  // what the error must quote; errors only
  bool log = false;
  bool findPort = false;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandLineTest, Reads) {
  const ParseCase& c = GetParam();
  // The first element stands where the program's path does, so a row's own arguments begin at
  // index 1.
  const CommandLine line = parseCommandLine(QStringList{QStringLiteral("tamrelo")} + c.arguments);
  EXPECT_EQ(line.action, c.action);
  // Compared for errors too: "--port COM3 COM4" fails at COM4, and the COM3 read before it must
  // not be reported.
  EXPECT_EQ(line.portName, c.portName);
  // Unlike the port, the language outlives an error: "--lang en --bogus" still expects English.
  // "--lang fr" leaves it empty.
  EXPECT_EQ(line.language, c.language);
  EXPECT_EQ(line.log, c.log);
  // The last --port decides this as well: "auto" then COM3 gives COM3 and false, COM3 then "auto"
  // gives no name and true.
  EXPECT_EQ(line.findPort, c.findPort);
  if (c.action == Action::Error) {
    // The closing quote makes the match exact: for "--bogus=1" the row expects „--bogus“, so an
    // error that quoted „--bogus=1“ would fail.
    const QString quoted = QStringLiteral("„%1“").arg(c.offending);
    EXPECT_TRUE(line.error.contains(quoted)) << line.error.toStdString();
    // The message has to be one line without a line end of its own.
    EXPECT_FALSE(line.error.contains(u'\n')) << line.error.toStdString();
  } else {
    // QString compares null and empty as equal, so either passes.
    EXPECT_EQ(line.error, QString());
  }
}

// Rows that stop before log and findPort expect both to be false.
const ParseCase kCases[] = {
    {"NoOptions", {}, Action::Run, {}, {}, {}},
    {"Port", {"--port", "/dev/ttyUSB0"}, Action::Run, "/dev/ttyUSB0", {}, {}},
    {"PortJoined", {"--port=COM7"}, Action::Run, "COM7", {}, {}},
    {"PortWithSpaces", {"--port", "/tmp/Fuchs 3"}, Action::Run, "/tmp/Fuchs 3", {}, {}},
    {"LastPortCounts", {"--port", "COM2", "--port", "COM3"}, Action::Run, "COM3", {}, {}},
    // "auto" is no port's name but the search for the transmitter.
    {"PortAuto", {"--port", "auto"}, Action::Run, {}, {}, {}, false, true},
    {"PortAutoJoined", {"--port=auto"}, Action::Run, {}, {}, {}, false, true},
    {"PortAutoThenName", {"--port", "auto", "--port", "COM3"}, Action::Run, "COM3", {}, {}},
    {"PortNameThenAuto", {"--port", "COM3", "--port", "auto"}, Action::Run, {}, {}, {}, false,
     true},
    {"PortAutoIsLowerCase", {"--port", "Auto"}, Action::Run, "Auto", {}, {}},
    {"English", {"--lang", "en"}, Action::Run, {}, Language::English, {}},
    {"GermanJoined", {"--lang=de"}, Action::Run, {}, Language::German, {}},
    {"PortAndLanguage", {"--lang", "en", "--port", "ttyACM0"}, Action::Run, "ttyACM0",
     Language::English, {}},
    {"Version", {"--version"}, Action::Version, {}, {}, {}},
    {"Help", {"--help"}, Action::Help, {}, {}, {}},
    {"ShortHelp", {"-h"}, Action::Help, {}, {}, {}},
    {"HelpInEnglish", {"--help", "--lang", "en"}, Action::Help, {}, Language::English, {}},
    {"Log", {"--log"}, Action::Run, {}, {}, {}, true},
    {"LogAndPort", {"--port", "COM2", "--log"}, Action::Run, "COM2", {}, {}, true},
    // Qt's own options are QApplication's: the program runs with them.
    {"QtStyle", {"-style", "Fusion"}, Action::Run, {}, {}, {}},
    {"QtOptionsAndOurs",
     {"-platform", "offscreen", "--port", "COM2", "-reverse", "--style=Fusion", "--lang", "en"},
     Action::Run, "COM2", Language::English, {}},
    {"QtSessionRestore", {"-session", "1012a7c3e4f5000170000000000000001"}, Action::Run, {}, {},
     {}},
    {"QtValueIsNotOurs", {"-qwindowtitle", "--bogus"}, Action::Run, {}, {}, {}},
    {"QtOptionsWithHelp", {"-reverse", "--help"}, Action::Help, {}, {}, {}},

    {"UnknownOption", {"--bogus"}, Action::Error, {}, {}, "--bogus"},
    {"UnknownOptionWithValue", {"--bogus=1"}, Action::Error, {}, {}, "--bogus"},
    {"UnknownSingleDashWord", {"-port7"}, Action::Error, {}, {}, "-port7"},
    {"UnknownLetter", {"-x"}, Action::Error, {}, {}, "-x"},
    {"PortWithoutValue", {"--port"}, Action::Error, {}, {}, "--port"},
    {"PortEmpty", {"--port="}, Action::Error, {}, {}, "--port"},
    {"UnknownLanguage", {"--lang", "fr"}, Action::Error, {}, {}, "fr"},
    {"LanguageWithoutValue", {"--lang"}, Action::Error, {}, {}, "--lang"},
    {"LanguageEmpty", {"--lang="}, Action::Error, {}, {}, "--lang"},
    {"StrayArgument", {"COM3"}, Action::Error, {}, {}, "COM3"},
    {"StrayAfterPort", {"--port", "COM3", "COM4"}, Action::Error, {}, {}, "COM4"},
    {"OptionAfterDoubleDash", {"--", "--port"}, Action::Error, {}, {}, "--port"},
    {"VersionWithValue", {"--version=2"}, Action::Error, {}, {}, "--version=2"},
    {"LogWithValue", {"--log=1"}, Action::Error, {}, {}, "--log"},
    {"QtStyleWithoutValue", {"-style"}, Action::Error, {}, {}, "-style"},
    {"QtValueJoined", {"-platform=offscreen"}, Action::Error, {}, {}, "-platform"},
    {"QtValueUnwanted", {"--reverse=yes"}, Action::Error, {}, {}, "--reverse"},
    {"QtFaultInLanguageAskedFor", {"--lang", "en", "-session"}, Action::Error, {},
     Language::English, "-session"},
    // The language asked for is kept, so that the error is told in it.
    {"ErrorKeepsLanguage", {"--lang", "en", "--bogus"}, Action::Error, {}, Language::English,
     "--bogus"},
};

// The row's name becomes the end of the test's name, so it must be unique and made of letters and
// digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CommandLineHelpTest, NamesEveryOption) {
  const QString help = commandLineHelp();
  // A failed check does not end the loop, so the options after it are still looked for.
  for (const char* option : {"--port", "--lang", "--log", "--version", "--help", "-h"}) {
    EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
  }
}

}  // namespace
}  // namespace tamrelo::app
