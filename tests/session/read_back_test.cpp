/*
 * Compares what a transmitter reports with the frame it was sent or with the PC clock, by handing
 * reply bytes straight to the checking functions. A reply is text with one value per line: eight
 * for a configuration, four (day, hour, minute, second) for a clock. The configuration check keeps
 * each line's text and lists the fields that differ, while a driver's reading yields all eight
 * values or none. For a clock, pcClockWhenRead() must first take the PC's time back to the moment
 * of the reading; clockCheck() then gives signed seconds and, apart from them, a day out of step.
 */
#include "session/read_back.h"

#include "protocol/clock_set_timing.h"

#include <QByteArray>
#include <QDateTime>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tamrelo::session {
namespace {

using namespace std::chrono_literals;

// The measuring function gives every character a width of one, so the buffer needs no font. Its
// lines are the reference for the text a check should hold.
protocol::ReplyBuffer bufferWith(const QByteArray& reply) {
  protocol::ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(reply);
  return buffer;
}

// Day 1, 15:00:00, fox 1 of 5, 90 s, 100 runs.
const QByteArray kSent("D\x01\x0f\x00\x00\x01\x05\x5a\x64", 9);

using Field = ConfigurationField;

TEST(ReadBack, ConfigurationNamesTheFieldsThatDifferWithWhatTheTransmitterHolds) {
  const struct {
    const char* name;
    QByteArray reply;
    std::vector<Field> differing;
  } cases[] = {
      {"all equal", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n90\r\n100\r\n", {}},
      {"one differs", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n", {Field::TransmitTime}},
      {"three differ", "2\r\n15\r\n0\r\n0\r\n2\r\n5\r\n90\r\n101\r\n",
       {Field::StartDay, Field::Identifier, Field::Runs}},
      {"held text is kept as it came", "1\r\n15\r\n0\r\n0\r\nx\r\n5\r\n90\r\n100\r\n",
       {Field::Identifier}},
      {"short reply", "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n", {Field::TransmitTime, Field::Runs}},
      {"integer text counts", "1\r\n$f\r\n0\r\n0\r\n+1\r\n5\r\n90\r\n100\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const protocol::ReplyBuffer reply = bufferWith(c.reply);
    const ConfigurationCheck check = configurationCheck(kSent, c.reply);
    EXPECT_EQ(check.outcome, ConfigurationCheck::Outcome::Compared);
    // The frame's bytes after the leading D, as numbers: 0x0f is 15, 0x5a is 90 and 0x64 is 100.
    EXPECT_EQ(check.sent, (std::array<int, kConfigurationFields>{1, 15, 0, 0, 1, 5, 90, 100}));
    for (int i = 0; i < kConfigurationFields; ++i) {
      EXPECT_EQ(check.held.at(static_cast<std::size_t>(i)), reply.line(i)) << "line " << i;
    }
    // Values are compared as integers, so $f equals 15 and +1 equals 1; x or a missing line has no
    // value and counts as different. The list follows the order of the lines.
    EXPECT_EQ(check.differing, c.differing);
    EXPECT_EQ(check.confirmed(), c.differing.empty());
  }
  const ConfigurationCheck unanswered = configurationUnanswered(kSent);
  EXPECT_EQ(unanswered.outcome, ConfigurationCheck::Outcome::NoReply);
  EXPECT_EQ(unanswered.sent.at(6), 90);
  EXPECT_FALSE(unanswered.confirmed());
}

// The main window's buffer wraps a long first line by its font: a read-back taken from
// it found every value a line or more further down. Its own lines keep them in place.
TEST(ReadBack, NoiseAheadOfTheReplyStaysOnTheFirstLine) {
  const QByteArray noise(64, '\xFF');
  const ConfigurationCheck check =
      configurationCheck(kSent, noise + "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n90\r\n100\r\n");
  EXPECT_EQ(check.held.at(0), QString::fromLatin1(noise + "1"));
  EXPECT_EQ(check.held.at(4), "1");
  // The noise and the 1 together are no integer, so the start day alone differs; the seven lines
  // below keep their indexes.
  EXPECT_EQ(check.differing, std::vector<Field>{Field::StartDay});
}

TEST(ReadBack, ADriversConfigurationIsReadOnlyFromEightByteValues) {
  const struct {
    const char* name;
    QByteArray reply;
    ConfigurationReading::Outcome outcome;
  } cases[] = {
      {"eight values", "1\r\n15\r\n0\r\n0\r\n4\r\n5\r\n90\r\n100\r\n",
       ConfigurationReading::Outcome::Read},
      {"noise ahead", QByteArray(64, '\xFF') + "1\r\n15\r\n0\r\n0\r\n4\r\n5\r\n90\r\n100\r\n",
       ConfigurationReading::Outcome::Unreadable},
      {"a word", "1\r\n15\r\n0\r\n0\r\nvier\r\n5\r\n90\r\n100\r\n",
       ConfigurationReading::Outcome::Unreadable},
      {"a line missing", "1\r\n15\r\n0\r\n0\r\n4\r\n5\r\n90\r\n",
       ConfigurationReading::Outcome::Unreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConfigurationReading reading = configurationReading(c.reply);
    EXPECT_EQ(reading.outcome, c.outcome);
    EXPECT_EQ(reading.lines.at(1), "15") << "each line where it came";
    if (c.outcome == ConfigurationReading::Outcome::Read) {
      EXPECT_EQ(reading.values.at(4), 4);
    } else {
      // One bad line voids them all: beside vier the other seven lines are good numbers, yet none
      // is handed on.
      EXPECT_EQ(reading.values, (std::array<std::optional<int>, kConfigurationFields>{}))
          << "no value of an unreadable reply";
    }
  }
}

// The seconds take the short way round midnight: 23:59:59 against 00:00:01 is -2, not 86398. The
// day is compared with the PC's date moved by those seconds. Day 31 at 23:59:58 against 1 June
// 00:00:00 meets 31 May and fits; against 1 May it meets 30 April and is out of step.
TEST(ReadBack, ClockSaysHowManySecondsAheadOrBehindAcrossMidnightAndWhetherItsDayIsThePCs) {
  const QDate may3(2024, 5, 3);
  const QDate june1(2024, 6, 1);
  const QDate may31(2024, 5, 31);
  const QDate may1(2024, 5, 1);
  using Outcome = ClockCheck::Outcome;
  const struct {
    const char* name;
    QByteArray reply;
    QDateTime pc;
    ClockCheck check;
  } cases[] = {
      {"equal", "3\r\n9\r\n5\r\n7\r\n", {may3, {9, 5, 7}}, {Outcome::Compared, 0}},
      {"ahead", "3\r\n9\r\n5\r\n12\r\n", {may3, {9, 5, 7}}, {Outcome::Compared, 5}},
      {"behind by an hour", "3\r\n8\r\n5\r\n7\r\n", {may3, {9, 5, 7}}, {Outcome::Compared, -3600}},
      {"behind across midnight", "2\r\n23\r\n59\r\n59\r\n", {may3, {0, 0, 1}},
       {Outcome::Compared, -2}},
      {"behind across a month's end", "31\r\n23\r\n59\r\n58\r\n", {june1, {0, 0, 0}},
       {Outcome::Compared, -2}},
      {"ahead across a month's end", "1\r\n0\r\n0\r\n1\r\n", {may31, {23, 59, 59}},
       {Outcome::Compared, 2}},
      {"not a clock", "3\r\nneun\r\n5\r\n7\r\n", {may3, {9, 5, 7}}, {Outcome::NotAClock, 0}},
      {"six digits of noise", "999999\r\n999999\r\n5\r\n7\r\n", {may3, {9, 5, 7}},
       {Outcome::NotAClock, 0}},
      {"the largest integers", "2147483647\r\n2147483647\r\n2147483647\r\n2147483647\r\n",
       {may3, {9, 5, 7}}, {Outcome::NotAClock, 0}},
      // Its day is its own: a whole day off is no number of seconds, but a day out of step.
      {"a day ahead at the right time", "4\r\n9\r\n5\r\n7\r\n", {may3, {9, 5, 7}},
       {Outcome::Compared, 0, {}, {}, clock::DayOff{4, may3}}},
      {"the 31st after a 30-day month", "31\r\n9\r\n5\r\n7\r\n", {may1, {9, 5, 7}},
       {Outcome::Compared, 0, {}, {}, clock::DayOff{31, may1}}},
      {"the 31st behind across midnight on the 1st", "31\r\n23\r\n59\r\n58\r\n",
       {may1, {0, 0, 0}}, {Outcome::Compared, -2, {}, {}, clock::DayOff{31, QDate(2024, 4, 30)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClockCheck check = clockCheck(c.reply, c.pc);
    EXPECT_EQ(check.outcome, c.check.outcome);
    EXPECT_EQ(check.aheadSeconds, c.check.aheadSeconds);
    EXPECT_EQ(check.dayOff, c.check.dayOff);
    // The right time on the wrong day is not confirmed: day 4 against 3 May gives 0 seconds but a
    // dayOff.
    EXPECT_EQ(check.confirmed(), c.check.outcome == Outcome::Compared &&
                                     c.check.aheadSeconds == 0 && !c.check.dayOff);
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
  int aheadSeconds;  // as the check finds it
};

class ClockCheckPhaseTest : public ::testing::TestWithParam<PhaseRow> {};

TEST_P(ClockCheckPhaseTest, TheVerdictDoesNotDependOnWhereInTheSecondTheQueryFell) {
  using Steady = std::chrono::steady_clock;
  const PhaseRow& row = GetParam();
  // The last second of a month: at phase 999 the millisecond of line time carries an exact
  // transmitter's reading to 1 June 00:00:00, so the day changes within the sweep.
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
    // With a 700 ms delay the reply is handled 1 + 700 + 254 = 955 ms after the query left. A
    // query sent at phase 500 is then handled in the next second, and a comparison with pcHandled
    // itself would find an exact transmitter one second behind.
    const Steady::time_point handled = queryLeft + byteTime + row.replyDelay + 254ms;
    const QDateTime pcHandled = pcQueryLeft.addMSecs(
        std::chrono::duration_cast<std::chrono::milliseconds>(handled - queryLeft).count());

    // The steady moments tell how long ago the byte arrived, and pcHandled is the wall clock that
    // this is taken from: in the same example 1455 - 954 = 501 ms, back in the second of the
    // reading.
    const QDateTime pcRead = pcClockWhenRead(queryLeft, byteTime, handled, pcHandled);
    const ClockCheck check = clockCheck(reply.toLatin1(), pcRead);
    // The whole struct is compared, so an unexpected day out of step fails as well. Only
    // mismatches raise the counter, and the first three alone are printed, not up to 1000.
    if (check != ClockCheck{ClockCheck::Outcome::Compared, row.aheadSeconds} && ++wrong <= 3) {
      ADD_FAILURE() << "query left " << phaseMs << " ms into the second: " << check.aheadSeconds
                    << " s ahead";
    }
  }
  EXPECT_EQ(wrong, 0) << "phases with another result";
}

// The offsets are whole seconds so that one result holds at every phase; 500 ms ahead would give 0
// or 1 depending on where the query fell.
INSTANTIATE_TEST_SUITE_P(
    Phases, ClockCheckPhaseTest,
    ::testing::Values(
        PhaseRow{"ExactAnsweredAtOnce", 0ms, 0ms, 0},
        PhaseRow{"ExactAnsweredAfter20ms", 0ms, 20ms, 0},
        PhaseRow{"ExactAnsweredAfter700ms", 0ms, 700ms, 0},
        PhaseRow{"OneSecondAhead", 1000ms, 20ms, 1},
        PhaseRow{"OneSecondBehind", -1000ms, 20ms, -1}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::session
