#include "session/read_back.h"

#include "protocol/clock_set_timing.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;

protocol::ReplyBuffer bufferWith(const QByteArray& reply) {
  protocol::ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(reply);
  return buffer;
}

// Day 1, 15:00:00, fox 1 of 5, 90 s, 100 runs.
const QByteArray kSent("D\x01\x0f\x00\x00\x01\x05\x5a\x64", 9);

TEST(ReadBack, ConfigurationNamesTheFirstFieldThatDiffersAndCountsTheRest) {
  const struct {
    const char* name;
    QByteArray reply;
    const char* verdict;
  } cases[] = {
      {"all equal", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n90\r\n100\r\n",
       "Konfiguration übertragen und geprüft"},
      {"one differs", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n",
       "Fuchs hält andere Werte: Sendezeit 60 statt 90"},
      {"three differ", "2\r\n15\r\n0\r\n0\r\n2\r\n5\r\n90\r\n101\r\n",
       "Fuchs hält andere Werte: Starttag 2 statt 1 (und 2 weitere)"},
      {"held text is shown as it came", "1\r\n15\r\n0\r\n0\r\nx\r\n5\r\n90\r\n100\r\n",
       "Fuchs hält andere Werte: Kennung x statt 1"},
      {"short reply", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n", "Fuchs hält andere Werte: Sendezeit (leer) statt 90 (und 1 weitere)"},
      {"integer text counts", "1\r\n$f\r\n0\r\n0\r\n+1\r\n5\r\n90\r\n100\r\n",
       "Konfiguration übertragen und geprüft"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(configurationVerdict(kSent, bufferWith(c.reply)).toStdString(), c.verdict);
  }
}

TEST(ReadBack, ClockSaysHowManySecondsAheadOrBehindAcrossDaysAndMonths) {
  const QDate may3(2024, 5, 3);
  const QDate june1(2024, 6, 1);
  const QDate may31(2024, 5, 31);
  const struct {
    const char* name;
    QByteArray reply;
    QDate pcDate;
    protocol::PcClock pc;
    const char* verdict;
  } cases[] = {
      {"equal", "3\r\n9\r\n5\r\n7\r\n", may3, {3, 9, 5, 7}, "Uhr gestellt und geprüft"},
      {"ahead", "3\r\n9\r\n5\r\n12\r\n", may3, {3, 9, 5, 7}, "Fuchs-Uhr weicht um 5 s ab – geht vor"},
      {"behind by an hour", "3\r\n8\r\n5\r\n7\r\n", may3, {3, 9, 5, 7},
       "Fuchs-Uhr weicht um 3600 s ab – geht nach"},
      {"behind across midnight", "2\r\n23\r\n59\r\n59\r\n", may3, {3, 0, 0, 1},
       "Fuchs-Uhr weicht um 2 s ab – geht nach"},
      {"behind across a month's end", "31\r\n23\r\n59\r\n58\r\n", june1, {1, 0, 0, 0},
       "Fuchs-Uhr weicht um 2 s ab – geht nach"},
      {"ahead across a month's end", "1\r\n0\r\n0\r\n1\r\n", may31, {31, 23, 59, 59},
       "Fuchs-Uhr weicht um 2 s ab – geht vor"},
      {"not a clock", "3\r\nneun\r\n5\r\n7\r\n", may3, {3, 9, 5, 7},
       "Uhr nicht bestätigt: Antwort unlesbar"},
      {"six digits of noise", "999999\r\n999999\r\n5\r\n7\r\n", may3, {3, 9, 5, 7},
       "Uhr nicht bestätigt: Antwort unlesbar"},
      {"the largest integers", "2147483647\r\n2147483647\r\n2147483647\r\n2147483647\r\n",
       may3, {3, 9, 5, 7}, "Uhr nicht bestätigt: Antwort unlesbar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(clockVerdict(bufferWith(c.reply), c.pcDate, c.pc).toStdString(), c.verdict);
  }
}

// A clock read back after a set, from a query that left anywhere in the second. The
// transmitter reads its clock as the query's byte arrives; its reply comes `replyDelay`
// later and is handled when its cluster ends. Moments are whole milliseconds of the PC
// clock, which reads whole milliseconds.
struct PhaseRow {
  const char* name;
  std::chrono::milliseconds transmitterAhead;  // of the PC clock
  std::chrono::milliseconds replyDelay;
  const char* verdict;
};

class ClockCheckPhaseTest : public ::testing::TestWithParam<PhaseRow> {};

TEST_P(ClockCheckPhaseTest, TheVerdictDoesNotDependOnWhereInTheSecondTheQueryFell) {
  using Steady = std::chrono::steady_clock;
  const PhaseRow& row = GetParam();
  const QDateTime second(QDate(2024, 5, 31), QTime(23, 59, 59));
  const auto byteTime = protocol::lineTimeOf(1, 9600);
  const Steady::time_point queryLeft{100s};
  int wrong = 0;
  for (int phaseMs = 0; phaseMs < 1000; ++phaseMs) {
    const QDateTime pcQueryLeft = second.addMSecs(phaseMs);
    const QDateTime transmitterRead =
        pcQueryLeft.addMSecs(row.transmitterAhead.count() + byteTime.count() / 1000);
    const QString reply = QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n")
                              .arg(transmitterRead.date().day())
                              .arg(transmitterRead.time().hour())
                              .arg(transmitterRead.time().minute())
                              .arg(transmitterRead.time().second());
    const Steady::time_point handled = queryLeft + byteTime + row.replyDelay + 254ms;
    const QDateTime pcHandled = pcQueryLeft.addMSecs(
        std::chrono::duration_cast<std::chrono::milliseconds>(handled - queryLeft).count());

    const QDateTime pcRead = pcClockWhenRead(queryLeft, byteTime, handled, pcHandled);
    const QString verdict = clockVerdict(bufferWith(reply.toLatin1()), pcRead.date(),
                                         {pcRead.date().day(), pcRead.time().hour(),
                                          pcRead.time().minute(), pcRead.time().second()});
    if (verdict.toStdString() != row.verdict && ++wrong <= 3) {
      ADD_FAILURE() << "query left " << phaseMs << " ms into the second: "
                    << verdict.toStdString();
    }
  }
  EXPECT_EQ(wrong, 0) << "phases with another verdict";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, ClockCheckPhaseTest,
    ::testing::Values(
        PhaseRow{"ExactAnsweredAtOnce", 0ms, 0ms, "Uhr gestellt und geprüft"},
        PhaseRow{"ExactAnsweredAfter20ms", 0ms, 20ms, "Uhr gestellt und geprüft"},
        PhaseRow{"ExactAnsweredAfter700ms", 0ms, 700ms, "Uhr gestellt und geprüft"},
        PhaseRow{"OneSecondAhead", 1000ms, 20ms, "Fuchs-Uhr weicht um 1 s ab – geht vor"},
        PhaseRow{"OneSecondBehind", -1000ms, 20ms, "Fuchs-Uhr weicht um 1 s ab – geht nach"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::session
