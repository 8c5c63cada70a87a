#include "app/command_line.h"
#include "app/console.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::app {
namespace {

// Where help, version, errors and the log go on Windows, where the program has no
// console of its own.
struct PlaceCase {
  const char* name;
  bool ownStreamOpen;   // the starter redirected the stream: a pipe, a file
  bool parentConsole;   // started from a Command Prompt or PowerShell
  bool mustReachUser;   // help, version, an error; the log need not
  TextPlace place;
  bool attachAsked;
};

class WindowsTextPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(WindowsTextPlaceTest, ReachesTheStarter) {
  const PlaceCase& c = GetParam();
  bool asked = false;
  const auto attach = [&] {
    asked = true;
    return c.parentConsole;
  };
  EXPECT_EQ(windowsTextPlace(c.ownStreamOpen, attach, c.mustReachUser), c.place);
  EXPECT_EQ(asked, c.attachAsked);
}

const PlaceCase kPlaceCases[] = {
    {"Redirected", true, true, true, TextPlace::OwnStream, false},
    {"RedirectedLog", true, false, false, TextPlace::OwnStream, false},
    {"FromAConsole", false, true, true, TextPlace::ParentConsole, true},
    {"LogInAConsole", false, true, false, TextPlace::ParentConsole, true},
    {"FromTheExplorer", false, false, true, TextPlace::Box, true},
    {"LogWithoutAConsole", false, false, false, TextPlace::Nowhere, true},
};

INSTANTIATE_TEST_SUITE_P(Starts, WindowsTextPlaceTest, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(WithWindowsLineEndsTest, EndsEveryLineWithCrLfOnce) {
  const struct {
    const char16_t* text;
    const char16_t* expected;
  } cases[] = {
      {u"", u""},
      {u"Tamrelo 0.1.0\n", u"Tamrelo 0.1.0\r\n"},
      {u"a\nb\n\n", u"a\r\nb\r\n\r\n"},
      {u"\n", u"\r\n"},
      {u"a\r\nb", u"a\r\nb"},
      {u"a\rb", u"a\rb"},
      {u"ü\n", u"ü\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withWindowsLineEnds(QStringView(c.text)), QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.text).toStdString();
  }
}

TEST(WithPlainPunctuationTest, GivesWhatTheConsolesCodePagesLackInItsPlainForm) {
  EXPECT_EQ(withPlainPunctuation(u"Mit „auto“ fragt – „COM3“… ‚x‘ ’y’ “z” —"),
            QStringLiteral("Mit \"auto\" fragt - \"COM3\"... 'x' 'y' \"z\" -"));
  EXPECT_EQ(withPlainPunctuation(u"Öffnet über Zeitüberschreitung: äöüß ÄÖÜ °±"),
            QStringLiteral(u"Öffnet über Zeitüberschreitung: äöüß ÄÖÜ °±"))
      << "the code pages have these";
}

// Qt's help has lines of 80 characters, which an 80-column console follows with an
// empty line.
TEST(WithinColumnsTest, BreaksALineAsWideAsTheConsoleUnderItsOwnWords) {
  const struct {
    const char* name;
    const char* text;
    qsizetype columns;
    const char* fitting;
  } rows[] = {
      {"Short", "  --log  Schreibt.\n", 20, "  --log  Schreibt.\n"},
      {"OptionLine", "  --port <Name>   Öffnet beim Start", 30,
       "  --port <Name>   Öffnet beim\n                  Start"},
      {"Continuation", "                  antwortet (sonst COM1).", 32,
       "                  antwortet\n                  (sonst COM1)."},
      {"TwiceOver", "                  antwortet (sonst COM1).", 30,
       "                  antwortet\n                  (sonst\n                  COM1)."},
      // The words carried over go on with the next line of the same words.
      {"CarriedOn", "  --port <Name>   Öffnet beim Start\n                  die Schnittstelle.", 30,
       "  --port <Name>   Öffnet beim\n                  Start die\n                  Schnittstelle."},
      {"NotIntoTheNextOption", "  --port <Name>   Öffnet beim Start\n  --log  Schreibt.", 30,
       "  --port <Name>   Öffnet beim\n                  Start\n  --log  Schreibt."},
      {"ExactlyTheColumns", "Bereitet die Sender vor", 23, "Bereitet die Sender\nvor"},
      {"OneColumnLess", "Bereitet die Sender vor", 24, "Bereitet die Sender vor"},
      {"AWordTooLong", "  --x  Fuchsjagdsenderuhr", 12, "  --x  Fuchsjagdsenderuhr"},
      {"Empty", "", 10, ""},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(withinColumns(QString::fromUtf8(row.text), row.columns).toStdString(), row.fitting)
        << row.name;
  }
  // The program's own help.
  for (const QString& line : commandLineHelp().split(u'\n')) {
    EXPECT_LT(line.size(), kConsoleColumns) << line.toStdString();
  }
}

// A message box wraps its lines itself: the help's columns and breaks would fight it.
TEST(WithoutHardBreaksTest, EachOptionOnOneLine) {
  const QString help = QStringLiteral(
      "Aufruf: tamrelo [Optionen]\n"
      "Bereitet die Sender vor.\n"
      "\n"
      "Optionen:\n"
      "  --port <Name>   Öffnet beim Start die Schnittstelle <Name> statt COM1. Mit\n"
      "                  „auto“ fragt Tamrelo jede Schnittstelle.\n"
      "  --version       Zeigt die Version und endet.\n"
      "  -h, --help      Zeigt diese Hilfe und endet.\n");
  EXPECT_EQ(withoutHardBreaks(help).toStdString(),
            "Aufruf: tamrelo [Optionen]\n"
            "Bereitet die Sender vor.\n"
            "\n"
            "Optionen:\n"
            "--port <Name> – Öffnet beim Start die Schnittstelle <Name> statt COM1. Mit „auto“ "
            "fragt Tamrelo jede Schnittstelle.\n"
            "--version – Zeigt die Version und endet.\n"
            "-h, --help – Zeigt diese Hilfe und endet.\n");
  EXPECT_EQ(withoutHardBreaks(u"Tamrelo 0.1.0\n"), QStringLiteral("Tamrelo 0.1.0\n"));
  EXPECT_EQ(withoutHardBreaks(u"tamrelo: unbekannte Option „--x“\n"),
            QStringLiteral(u"tamrelo: unbekannte Option „--x“\n"));
}

// The program's own help: every word of it, no line begun with a space.
TEST(WithoutHardBreaksTest, TheHelpKeepsEveryWord) {
  const QString help = commandLineHelp();
  const QString box = withoutHardBreaks(help);
  const auto words = [](const QString& text) {
    QStringList list = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    list.removeAll(QStringLiteral("–"));  // what stands between an option and its words
    return list;
  };
  EXPECT_EQ(words(box), words(help)) << box.toStdString();
  for (const QString& line : box.split(u'\n')) {
    EXPECT_FALSE(line.startsWith(u' ')) << line.toStdString();
  }
  EXPECT_LT(box.count(u'\n'), help.count(u'\n'));
}

}  // namespace
}  // namespace tamrelo::app
