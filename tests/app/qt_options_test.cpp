/*
 * Checks how splitQtOptions divides an argument list between the program and Qt. Each row gives
 * the arguments, the two lists expected from them and, for a Qt option used wrongly, the fault.
 * The test puts a path in front, splits once and compares both lists before it looks at the fault.
 * Arguments must keep their order within each list, and an unknown option is no fault here: it
 * stays in the program's list for the parser to judge.
 */
#include "app/qt_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tamrelo::app {
namespace {

using Kind = QtOptionFault::Kind;

struct SplitCase {
  const char* name;
  QStringList arguments;  // after the program's path
  // An option and its value stay together: "--lang en -platform offscreen --port=COM4" leaves
  // "--lang en --port=COM4".
  QStringList program;    // what is left for the program, after its path
  // In the rows with a fault the faulty option is in neither list: "--port COM2 --session" leaves
  // only "--port COM2" for the program and nothing here.
  QStringList qt;
  std::optional<Kind> fault;
  // With its one or two dashes but without a joined value: "--reverse=1" gives "--reverse". Read
  // only when a fault is expected.
  QString faultOption;  // as typed
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitQtOptionsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQtOptionsTest, TakesOutWhatQtTakes) {
  const SplitCase& c = GetParam();
  const QString path = QStringLiteral("/usr/bin/tamrelo");
  const SplitArguments split = splitQtOptions(QStringList{path} + c.arguments);
  // The path must come back as the first element of the program's list, so that the list can be
  // parsed like a full command line; Qt's list has no path.
  EXPECT_EQ(split.program, QStringList{path} + c.program);
  EXPECT_EQ(split.qt, c.qt);
  // Ends the test on a mismatch, because the lines below dereference split.fault, which must not
  // be done while it is empty.
  ASSERT_EQ(split.fault.has_value(), c.fault.has_value());
  if (c.fault) {
    EXPECT_EQ(split.fault->kind, *c.fault);
    EXPECT_EQ(split.fault->option, c.faultOption);
  }
}

// Two rules are easy to miss. A joined value is accepted for -style but is a fault for -platform,
// and "--" does not shield what follows: "-- -reverse" leaves "--" to the program and still gives
// "-reverse" to Qt.
const SplitCase kSplitCases[] = {
    {"Nothing", {}, {}, {}, {}, {}},
    {"OnlyOurs", {"--port", "COM3", "--lang=en"}, {"--port", "COM3", "--lang=en"}, {}, {}, {}},
    {"Style", {"-style", "Fusion"}, {}, {"-style", "Fusion"}, {}, {}},
    {"StyleJoined", {"-style=Fusion"}, {}, {"-style=Fusion"}, {}, {}},
    {"TwoDashes", {"--platform", "offscreen"}, {}, {"--platform", "offscreen"}, {}, {}},
    {"Reverse", {"-reverse", "--port", "COM2"}, {"--port", "COM2"}, {"-reverse"}, {}, {}},
    // What an X11 session manager passes when it restores the program.
    {"SessionRestore", {"-session", "10d2a3c4e5f6000171234567890000012340001"}, {},
     {"-session", "10d2a3c4e5f6000171234567890000012340001"}, {}, {}},
    {"X11", {"-display", ":1", "-geometry", "+10+10", "-nograb", "-sync"}, {},
     {"-display", ":1", "-geometry", "+10+10", "-nograb", "-sync"}, {}, {}},
    {"Mixed",
     {"--lang", "en", "-platform", "offscreen", "--port=COM4", "-stylesheet", "a.qss",
      "-widgetcount", "-qwindowtitle", "Fuchs 1"},
     {"--lang", "en", "--port=COM4"},
     {"-platform", "offscreen", "-stylesheet", "a.qss", "-widgetcount", "-qwindowtitle",
      "Fuchs 1"},
     {}, {}},
    // Qt takes the next argument as the value, whatever it looks like.
    {"ValueLooksLikeAnOption", {"-qwindowtitle", "--help"}, {}, {"-qwindowtitle", "--help"}, {},
     {}},
    {"ValueLooksLikeAQtOption", {"-platformtheme", "-reverse"}, {},
     {"-platformtheme", "-reverse"}, {}, {}},
    {"AfterDoubleDash", {"--", "-reverse"}, {"--"}, {"-reverse"}, {}, {}},
    // Names that only begin like Qt's are the program's to judge.
    {"Longer", {"-styles", "-platforms=x", "-reversed"}, {"-styles", "-platforms=x", "-reversed"},
     {}, {}, {}},
    {"OtherCase", {"-Style", "Fusion"}, {"-Style", "Fusion"}, {}, {}, {}},
    {"ThreeDashes", {"---reverse"}, {"---reverse"}, {}, {}, {}},
    {"NoDash", {"reverse"}, {"reverse"}, {}, {}, {}},

    {"MissingValue", {"-style"}, {}, {}, Kind::MissingValue, "-style"},
    {"MissingValueTwoDashes", {"--port", "COM2", "--session"}, {"--port", "COM2"}, {},
     Kind::MissingValue, "--session"},
    {"JoinedValueQtDoesNotTake", {"-platform=offscreen"}, {}, {}, Kind::JoinedValue, "-platform"},
    {"ValueForAnOptionWithout", {"--reverse=1"}, {}, {}, Kind::UnwantedValue, "--reverse"},
    {"FirstFaultCounts", {"-reverse=1", "-style"}, {}, {}, Kind::UnwantedValue, "-reverse"},
};

// Each row runs as a test of its own, such as
// Arguments/SplitQtOptionsTest.TakesOutWhatQtTakes/Style, and can be picked by that name with a
// filter.
INSTANTIATE_TEST_SUITE_P(Arguments, SplitQtOptionsTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::app
