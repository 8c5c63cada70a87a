// The connection line's state (session/connection_line.h) and its words
// (ui/texts/connection_line_text.h), fed as the session feeds them.
#include "ui/texts/connection_line_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tamrelo::ui {
namespace {

using Code = link::ProcessError::Code;
using Kind = link::PortState::Kind;
using session::ConnectionLine;
using Why = session::LineState::SendNotice::Why;

const QString kPort = QStringLiteral("/dev/ttyUSB0");
// Follows the port's name directly, so it brings its own colon and space.
const QString kLinuxNoPermission = QStringLiteral(": kein Zugriff (Gruppe dialout?)");

// A failed open as the link reports it. An empty message suits the codes whose sentence does not
// quote the system.
link::PortState failed(Code code, const QString& message = {}) {
  return {Kind::OpenFailed, code, message};
}

link::PortState state(Kind kind, Code code = Code::Unknown) { return {kind, code, {}}; }

// The parts of the line joined as one UTF-8 string. The words for a missing permission come from
// the caller because they differ by platform; they show only for Code::PermissionDenied, so the
// other tests can leave the default.
std::string textOf(const ConnectionLine& line, const QString& noPermission = kLinuxNoPermission) {
  return connectionLineText(line.state(), noPermission).whole().toStdString();
}

struct FailureRow {
  // Ends up in the test's name, so it takes letters and digits only, and no two rows may share
  // one.
  const char* name;
  Code code;
  // The system's words. Just the rows OpenFailed and Unknown find them again in the expected text;
  // for the other codes the line has a sentence of its own and drops them.
  const char* message;
  const char* noPermission;
  const char* expected;
};

class ConnectionLineFailureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(ConnectionLineFailureTest, EachOpenFailureHasItsOwnWords) {
  const FailureRow& row = GetParam();
  ConnectionLine line;
  line.portState(failed(row.code, QString::fromUtf8(row.message)), kPort);
  EXPECT_EQ(textOf(line, QString::fromUtf8(row.noPermission)), row.expected);
  // Every one of these failures is worth another attempt, a missing permission or a port in use as
  // much as a missing device.
  EXPECT_TRUE(line.wantsReopen());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ConnectionLineFailureTest,
    ::testing::Values(
        FailureRow{"NotFound", Code::NotFound, "No such file or directory", ": kein Zugriff",
                   "/dev/ttyUSB0 nicht gefunden"},
        FailureRow{"PermissionLinux", Code::PermissionDenied, "Permission denied",
                   ": kein Zugriff (Gruppe dialout?)",
                   "/dev/ttyUSB0: kein Zugriff (Gruppe dialout?)"},
        FailureRow{"PermissionElsewhere", Code::PermissionDenied, "Access is denied.",
                   ": kein Zugriff", "/dev/ttyUSB0: kein Zugriff"},
        FailureRow{"InUse", Code::InUse, "in use", ": kein Zugriff",
                   "/dev/ttyUSB0 wird von einem anderen Programm benutzt"},
        FailureRow{"NotSerial", Code::NotASerialDevice, "not a serial device", ": kein Zugriff",
                   "/dev/ttyUSB0 ist keine serielle Schnittstelle"},
        FailureRow{"Other", Code::OpenFailed, "Too many open files", ": kein Zugriff",
                   "/dev/ttyUSB0 lässt sich nicht öffnen: Too many open files"},
        FailureRow{"Unknown", Code::Unknown, "Unknown error", ": kein Zugriff",
                   "/dev/ttyUSB0 lässt sich nicht öffnen: Unknown error"}),
    [](const auto& row) { return std::string(row.param.name); });

// One line object goes through the whole life of a port, so each expectation rests on the reports
// before it. Next to the words it checks wantsReopen(): false before any report, while open and
// after a deliberate close, true after a hang-up.
TEST(ConnectionLineTest, FollowsThePortThroughItsStates) {
  ConnectionLine line;
  EXPECT_EQ(textOf(line), "");
  EXPECT_FALSE(line.wantsReopen());

  line.portState(state(Kind::Opened), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen");
  EXPECT_FALSE(line.wantsReopen());

  // The hang-up carries the system's message too, but the line shows its own words instead.
  line.portState({Kind::HungUp, Code::HungUp, QStringLiteral("Input/output error")}, kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 getrennt – warte auf das Gerät");
  EXPECT_TRUE(line.wantsReopen());
  // While waiting, the device's absence is no news...
  line.portState(failed(Code::NotFound), kPort, /*retry=*/true);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 getrennt – warte auf das Gerät");
  // ...but a device that came back and cannot be had is.
  line.portState(failed(Code::InUse), kPort, /*retry=*/true);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 wird von einem anderen Programm benutzt");

  // The port dialog closes the port: no more attempts.
  line.portState(state(Kind::Closed), kPort);
  // Closed replaces the failure shown just before and also takes back the wish to reopen that the
  // hang-up had raised.
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 geschlossen");
  EXPECT_FALSE(line.wantsReopen());

  // The name comes with each report: a different port opened on the same line replaces the old
  // name at once.
  line.portState(state(Kind::Opened), QStringLiteral("COM12"));
  EXPECT_EQ(textOf(line), "COM12 offen");
}

// Tells a repeated failure from a new one. A retry that fails as before leaves the refusal
// standing, while an open, or a failure that differs from the last state, replaces it.
TEST(ConnectionLineTest, ARefusedSendStaysUntilThePortsStateChanges) {
  ConnectionLine line;
  line.portState(failed(Code::NotFound), kPort);
  line.sendFailed({Why::PortNotOpen, kPort, {}});
  // The refusal covers the words for the missing port; both are about the same port, but the
  // answer to what the user just did comes first.
  EXPECT_EQ(textOf(line), "Nicht gesendet: /dev/ttyUSB0 ist nicht offen");
  // The same failure again, from the reopen timer, says nothing new.
  line.portState(failed(Code::NotFound), kPort, /*retry=*/true);
  EXPECT_EQ(textOf(line), "Nicht gesendet: /dev/ttyUSB0 ist nicht offen");
  line.portState(state(Kind::Opened), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen");

  // Second round, from a closed port: the failure to open is a change of state here, so its words
  // take the place of the refusal.
  line.portState(state(Kind::Closed), kPort);
  line.sendFailed({Why::PortNotOpen, kPort, {}});
  line.portState(failed(Code::InUse), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 wird von einem anderen Programm benutzt");
}

TEST(ConnectionLineTest, AFrameThatDidNotLeaveSaysWhyUntilTheNextReply) {
  ConnectionLine line;
  line.portState(state(Kind::Opened), kPort);
  line.sendFailed({Why::TimedOut, kPort, {}});
  // A timeout has fixed words and needs no message, unlike the failed write further down, which
  // quotes the one it is given.
  EXPECT_EQ(textOf(line), "Nicht gesendet: /dev/ttyUSB0 – Zeitüberschreitung beim Senden");
  // The line works again once a reply comes.
  line.replyRouted(QTime(14, 3, 5));
  // The reply does two things: it removes the notice and leaves its time beside the open port.
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen – Antwort 14:03:05");
  // The system's own words, as they came.
  line.sendFailed({Why::WriteFailed, kPort, QStringLiteral("Input/output error")});
  // A new notice hides the reply's time again, for it covers the whole line and not just its end.
  EXPECT_EQ(textOf(line), "Nicht gesendet: /dev/ttyUSB0 – Input/output error");
}

// Ranks a read-back's result above the replies that polls bring in by themselves. If a reply could
// remove it, the user might never get to read it.
TEST(ConnectionLineTest, AReadBacksResultStaysUntilTheUserSendsOrThePortsStateChanges) {
  ConnectionLine line;
  line.portState(state(Kind::Opened), kPort);
  // The sign gives the direction and the sentence the size: -2 becomes "2 s" with "geht nach", a
  // clock that is behind.
  line.checked(session::ClockCheck{session::ClockCheck::Outcome::Compared, -2});
  EXPECT_EQ(textOf(line), "Fuchs-Uhr weicht um 2 s ab – geht nach");
  EXPECT_TRUE(connectionLineText(line.state()).narrowToFit) << "a sentence without a port name";
  line.replyRouted(QTime(14, 3, 5));  // a poll's reply
  EXPECT_EQ(textOf(line), "Fuchs-Uhr weicht um 2 s ab – geht nach");
  line.userSent();
  // The reply that came while the result was showing was kept, not lost: with the result gone, its
  // time appears.
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen – Antwort 14:03:05");

  // Only the outcome is set. With no difference entered, a compared configuration counts as
  // transferred and checked.
  session::ConfigurationCheck held;
  held.outcome = session::ConfigurationCheck::Outcome::Compared;
  line.checked(held);
  EXPECT_EQ(textOf(line), "Konfiguration übertragen und geprüft");
  // The other way out, without userSent(): a change of the port's state removes the result as
  // well.
  line.portState(state(Kind::Closed), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 geschlossen");
}

// Silence is shown in place of the open port, since the port's state alone would look as if all
// were well. Repeating it changes nothing, a reply ends it, and news of the port outranks it.
TEST(ConnectionLineTest, AnUnansweredQuerySaysSoUntilTheNextReply) {
  ConnectionLine line;
  line.portState(state(Kind::Opened), kPort);
  line.queryUnanswered();
  EXPECT_EQ(textOf(line), "Keine Antwort vom Fuchs");
  line.queryUnanswered();  // the next poll had none either
  EXPECT_EQ(textOf(line), "Keine Antwort vom Fuchs");

  line.replyRouted(QTime(14, 3, 5));
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen – Antwort 14:03:05");

  // A port that went away after a silence waits for the device, not for the reply.
  line.queryUnanswered();
  // Were the silence kept here, the line would ask for a reply that cannot come while the device
  // is gone.
  line.portState(state(Kind::HungUp, Code::HungUp), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 getrennt – warte auf das Gerät");
  // A fresh open forgets the silence and the last reply's time.
  line.portState(state(Kind::Opened), kPort);
  EXPECT_EQ(textOf(line), "/dev/ttyUSB0 offen");
}

// "tamrelo --port auto" found no fox: the line says so beside COM1, which opens instead,
// until the port's state says something new or the user sends something.
TEST(ConnectionLineTest, NoFoxFoundStaysBesideThePortOpenedInsteadUntilNews) {
  // Some of the steps below hold this by reference, so it has to outlive the table of courses.
  const QString com1 = QStringLiteral("COM1");
  // One event and the whole line expected after it. std::function lets steps that capture com1
  // stand in one table with those that capture nothing.
  struct Step {
    const char* name;
    std::function<void(ConnectionLine&)> act;
    const char* expected;
  };
  // Each inner list is a course of its own, and its steps build on one another: "COM1 offen" after
  // the user sends depends on the open and the reply before it. Adding or moving a step changes
  // what the later ones must expect.
  const std::vector<std::vector<Step>> courses = {
      {{"search found none", [](ConnectionLine& l) { l.noFoxFound(); }, "Kein Fuchs gefunden"},
       {"COM1 opens", [&](ConnectionLine& l) { l.portState(state(Kind::Opened), com1); },
        "Kein Fuchs gefunden – COM1 offen"},
       {"a poll's reply", [](ConnectionLine& l) { l.replyRouted(QTime(14, 3, 5)); },
        "Kein Fuchs gefunden – COM1 offen – Antwort 14:03:05"},
       {"the user sends", [](ConnectionLine& l) { l.userSent(); },
        "COM1 offen – Antwort 14:03:05"}},
      {{"search found none", [](ConnectionLine& l) { l.noFoxFound(); }, "Kein Fuchs gefunden"},
       {"COM1 is missing", [&](ConnectionLine& l) { l.portState(failed(Code::NotFound), com1); },
        "Kein Fuchs gefunden – COM1 nicht gefunden"},
       {"tried again", [&](ConnectionLine& l) {
          // The same failure from a retry is no news, so the search's result stays in front of it;
          // the close in the next step is, and removes it.
          l.portState(failed(Code::NotFound), com1, /*retry=*/true);
        },
        "Kein Fuchs gefunden – COM1 nicht gefunden"},
       {"the port dialog closes it",
        [&](ConnectionLine& l) { l.portState(state(Kind::Closed), com1); }, "COM1 geschlossen"},
       {"it opens again", [&](ConnectionLine& l) { l.portState(state(Kind::Opened), com1); },
        "COM1 offen"}},
      // A refused send says more than the search's old news.
      {{"search found none", [](ConnectionLine& l) { l.noFoxFound(); }, "Kein Fuchs gefunden"},
       {"COM1 is missing", [&](ConnectionLine& l) { l.portState(failed(Code::NotFound), com1); },
        "Kein Fuchs gefunden – COM1 nicht gefunden"},
       {"a button pressed", [&](ConnectionLine& l) {
          // Sending is announced before its failure. userSent() drops the search's result, then
          // sendFailed() puts the refusal on the line.
          l.userSent();
          l.sendFailed({Why::PortNotOpen, com1, {}});
        },
        "Nicht gesendet: COM1 ist nicht offen"}},
  };
  for (const auto& course : courses) {
    // A fresh line for each course, so that nothing kept from the one before, such as a reply's
    // time, shows up in the next.
    ConnectionLine line;
    for (const Step& step : course) {
      // Names the step in a failure's output; the EXPECT_EQ below is the same source line for all
      // of them.
      SCOPED_TRACE(step.name);
      step.act(line);
      EXPECT_EQ(textOf(line), step.expected);
    }
  }
  // The port's name stays apart, so that the line can shorten it alone.
  ConnectionLine line;
  line.noFoxFound();
  line.portState(state(Kind::Opened), com1);
  const LineText text = connectionLineText(line.state());
  // The dash and its spaces belong to the part before the name, so the name itself can be cut
  // without touching them.
  EXPECT_EQ(text.before.toStdString(), "Kein Fuchs gefunden – ");
  EXPECT_EQ(text.port, com1);
}

// What the line shows in a made-up font whose every character is one pixel wide.
struct FitCase {
  const char* name;
  LineText text;
  int widthPx;
  // UTF-16, so that its length in units is its width in the made-up font.
  const char16_t* shown;
};

// gtest finds this by its name and prints the case's name with it; without it a failure would dump
// the bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FittedLineTextTest : public ::testing::TestWithParam<FitCase> {};

// The order of giving way: first the reason loses its end, down to the mark "…" alone; only then
// does the port's name lose its middle. The words between are never cut.
TEST_P(FittedLineTextTest, ShortensTheReasonFirstAndThePortsNameLast) {
  const FitCase& c = GetParam();
  // The measure is passed in, which keeps real fonts out of the test. It counts UTF-16 units; the
  // umlauts, the dash and "…" are one unit each.
  const auto oneEach = [](const QString& text) { return static_cast<int>(text.size()); };
  const QString shown = fittedLineText(c.text, c.widthPx, oneEach);
  EXPECT_EQ(shown.toStdString(), QString::fromUtf16(c.shown).toStdString());
  // Guards the table as well: an expected text wider than its own case allows fails here even if
  // the function returns just that.
  EXPECT_LE(shown.size(), c.widthPx);
}

// These strings must stay above kFitCases, which copies them when it is initialised; within one
// source file that happens from top to bottom.
const QString kCom1 = QStringLiteral("COM1");
// 22 characters; with the 4 of COM1, the 26 of kNotOpened and the 19 of kReason that makes the 71
// of "FitsExactly".
const QString kNoFox = QStringLiteral("Kein Fuchs gefunden – ");
const QString kNotOpened = QStringLiteral(" lässt sich nicht öffnen: ");
const QString kReason = QStringLiteral("Ungültige Funktion.");
const QString kById = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ9-if00-port0");

// For example, at 65 the three parts before the reason take 52, which leaves 13: twelve characters
// and the mark. At 63 ten are left, the last a space, which goes too, so the result is 62 wide. At
// 51 even the mark alone is too much (53), so the name shrinks to 2: "C…". For the long name at
// 40, the words take 15 and the name gets 25: twelve from its start, the mark, twelve from its
// end.
const FitCase kFitCases[] = {
    {"Fits", {{}, kCom1, QStringLiteral(" offen")}, 10, u"COM1 offen"},
    {"FitsExactly", {kNoFox, kCom1, kNotOpened, false, kReason}, 71,
     u"Kein Fuchs gefunden – COM1 lässt sich nicht öffnen: Ungültige Funktion."},
    // --port auto without a fox, on Windows: the sentence is cut, never the name.
    {"ReasonCut", {kNoFox, kCom1, kNotOpened, false, kReason}, 65,
     u"Kein Fuchs gefunden – COM1 lässt sich nicht öffnen: Ungültige Fu…"},
    {"ReasonCutAtASpaceLosesTheSpace", {kNoFox, kCom1, kNotOpened, false, kReason}, 63,
     u"Kein Fuchs gefunden – COM1 lässt sich nicht öffnen: Ungültige…"},
    {"ReasonToItsMark", {kNoFox, kCom1, kNotOpened, false, kReason}, 53,
     u"Kein Fuchs gefunden – COM1 lässt sich nicht öffnen: …"},
    {"NotSentReasonCut",
     {QStringLiteral("Nicht gesendet: "), QStringLiteral("COM3"), QStringLiteral(" – "), false,
      QStringLiteral("Das Gerät erkennt den Befehl nicht.")},
     33, u"Nicht gesendet: COM3 – Das Gerät…"},
    // A name too long for the line keeps its start and end, and the words after it.
    {"LongNameInItsMiddle", {{}, kById, QStringLiteral(" nicht gefunden")}, 40,
     u"/dev/serial/…9-if00-port0 nicht gefunden"},
    {"LongNameAndReason", {{}, kById, kNotOpened, false, kReason}, 50,
     u"/dev/serial…-if00-port0 lässt sich nicht öffnen: …"},
    // Where the reason's mark does not fit either, the name gives way, never the words.
    {"NameGivesWayLast", {kNoFox, kCom1, kNotOpened, false, kReason}, 51,
     u"Kein Fuchs gefunden – C… lässt sich nicht öffnen: …"},
    {"NothingButTheMark", {{}, kById, QStringLiteral(" nicht gefunden")}, 16, u"… nicht gefunden"},
};

INSTANTIATE_TEST_SUITE_P(Table, FittedLineTextTest, ::testing::ValuesIn(kFitCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The system's reason stands apart, so that it can be shortened first.
TEST(ConnectionLineTest, TheSystemsReasonStandsApart) {
  ConnectionLine line;
  line.portState(failed(Code::OpenFailed, QStringLiteral("Ungültige Funktion.")), kPort);
  // The colon and its space stay with the words, so a reason cut down to its mark still reads as
  // one.
  const LineText open = connectionLineText(line.state());
  EXPECT_EQ(open.port, kPort);
  EXPECT_EQ(open.after.toStdString(), " lässt sich nicht öffnen: ");
  EXPECT_EQ(open.reason.toStdString(), "Ungültige Funktion.");
  line.portState(state(Kind::Opened), kPort);
  line.sendFailed({Why::WriteFailed, kPort, QStringLiteral("Zugriff verweigert")});
  // A refused write splits the same way as a failed open, so the same shortening serves both.
  const LineText notSent = connectionLineText(line.state());
  EXPECT_EQ(notSent.port, kPort);
  EXPECT_EQ(notSent.reason.toStdString(), "Zugriff verweigert");
}

}  // namespace
}  // namespace tamrelo::ui
