/*
 * Checks the simulated transmitter as a whole: bytes go into receive() with a moment, and out come
 * reactions, each with a log text and the reply bursts with their due times. The device keeps its
 * clock, configuration, half-received frame and the end of its reply queue between calls, so the
 * order of calls within a test matters. Tests cover normal answers, faults, streams cut at every
 * place, reply timing and unplugging. Moments are passed in, and no burst is really waited for.
 */
#include "tools/sim_device.h"

#include <gtest/gtest.h>

namespace tamrelo::sim {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const TimePoint kT0 = TimePoint{} + 100h;
// Thirty seconds before a full hour, so short runs already carry into minutes and hours.
const DayTime kStart{15, 4, 59, 30};

// Joins the bursts of all reactions and drops their due times, so split and unsplit replies
// compare equal.
std::string sentBytes(const std::vector<Reaction>& reactions) {
  std::string out;
  for (const Reaction& r : reactions) {
    for (const Burst& b : r.bursts) out += b.bytes;
  }
  return out;
}

TEST(Device, AnswersQueriesFromItsClockAndConfiguration) {
  Device d({}, kStart, kT0);
  // Two and a half seconds after second 30 the clock shows 32, as only whole seconds count. Each
  // value goes out as decimal text with its own line end.
  EXPECT_EQ(sentBytes(d.receive("A", kT0 + 2500ms)), "15\r\n4\r\n59\r\n32\r\n");
  EXPECT_EQ(sentBytes(d.receive("B", kT0)), "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n");
}

TEST(Device, KeepsWhatTheSetFramesSent) {
  Device d({}, kStart, kT0);
  const auto set = d.receive("C\x03\x09\x05\x07" "D\x05\x02\x1E\x3B\x03\x04\x78\xFF"s, kT0 + 10s);
  // One reaction for each complete frame, in stream order, even when both came in one call.
  ASSERT_EQ(set.size(), 2u);
  EXPECT_TRUE(set[0].bursts.empty());
  EXPECT_TRUE(set[1].bursts.empty());
  EXPECT_EQ(set[0].clockSet, (DayTime{3, 9, 5, 7})) << "for the offset in the log";
  EXPECT_FALSE(set[1].clockSet);
  EXPECT_EQ(set[1].log, "configuration frame 44 05 02 1E 3B 03 04 78 FF: configuration is now 5 2 30 59 3 4 120 255");
  EXPECT_EQ(d.configuration(), (Configuration{5, 2, 30, 59, 3, 4, 120, 255}));
  EXPECT_EQ(sentBytes(d.receive("B", kT0 + 11s)), "5\r\n2\r\n30\r\n59\r\n3\r\n4\r\n120\r\n255\r\n");
  // The clock runs on from the moment of the set frame.
  EXPECT_EQ(sentBytes(d.receive("A", kT0 + 12s)), "3\r\n9\r\n5\r\n9\r\n");
}

TEST(Device, FaultsStoreAWrongValueAndIgnoreClockSets) {
  Options o;
  // A received 90 is stored as 60. The frame below carries 90 (5A) in its last two places, and
  // both change.
  o.storeWrong = std::make_pair(std::uint8_t{90}, std::uint8_t{60});
  o.ignoreClockSet = true;
  Device d(o, kStart, kT0);
  const auto set = d.receive("C\x03\x09\x05\x07" "D\x05\x02\x1E\x3B\x03\x04\x5A\x5A"s, kT0);
  ASSERT_EQ(set.size(), 2u);
  EXPECT_FALSE(set[0].clockSet);
  EXPECT_EQ(set[0].log, "clock-set frame 43 03 09 05 07: ignored (--fault ignore-clock-set)");
  EXPECT_EQ(d.configuration(), (Configuration{5, 2, 30, 59, 3, 4, 60, 60}));
  EXPECT_EQ(sentBytes(d.receive("A", kT0 + 2s)), "15\r\n4\r\n59\r\n32\r\n") << "the clock ran on";
}

TEST(Device, OutOfRangeClockSetIsStoredAndSaidSo) {
  Device d({}, kStart, kT0);
  // The bytes are 0, 30, 99 and 75; they come back unchanged at first. One second later every
  // field is past its limit and carries, which gives day 1, 00:00:00.
  const auto set = d.receive("C\x00\x1E\x63\x4B"s, kT0);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_NE(set[0].log.find("day 0, 30:99:75 (out of range"), std::string::npos) << set[0].log;
  EXPECT_EQ(sentBytes(d.receive("A", kT0)), "0\r\n30\r\n99\r\n75\r\n");
  EXPECT_EQ(sentBytes(d.receive("A", kT0 + 1s)), "1\r\n0\r\n0\r\n0\r\n");
}

// Tamrelo's frames may reach the transmitter cut anywhere; every cut must give the
// same frames, replies and state as the whole stream in one piece.
TEST(Device, SameReactionsHoweverTheStreamIsCut) {
  // Holds an ignored byte, queries before and after each set frame, and a configuration made of
  // the letters A to H (41 to 48), which a decoder losing its place would take for frame starts.
  const std::string stream = "xA" "C\x01\x02\x03\x04" "BD\x41\x42\x43\x44\x45\x46\x47\x48" "AB"s;
  Device whole({}, kStart, kT0);
  const std::string expected = sentBytes(whole.receive(stream, kT0));
  // Tries each pair of cuts, including empty pieces at either end or in the middle. For these 19
  // bytes that makes 210 pairs, each with a fresh device.
  for (std::size_t cut1 = 0; cut1 <= stream.size(); ++cut1) {
    for (std::size_t cut2 = cut1; cut2 <= stream.size(); ++cut2) {
      Device d({}, kStart, kT0);
      std::string sent = sentBytes(d.receive(stream.substr(0, cut1), kT0));
      sent += sentBytes(d.receive(stream.substr(cut1, cut2 - cut1), kT0));
      sent += sentBytes(d.receive(stream.substr(cut2), kT0));
      ASSERT_EQ(sent, expected) << "cut at " << cut1 << " and " << cut2;
      ASSERT_EQ(d.configuration(), whole.configuration());
    }
  }
  EXPECT_EQ(expected,
            "15\r\n4\r\n59\r\n30\r\n"                      // A, before the set frame
            "1\r\n15\r\n0\r\n0\r\n1\r\n5\r\n60\r\n100\r\n"  // B, before the configuration frame
            "1\r\n2\r\n3\r\n4\r\n"                          // A after C
            "65\r\n66\r\n67\r\n68\r\n69\r\n70\r\n71\r\n72\r\n");
}

TEST(Device, IgnoredBytesAreLoggedAndUnanswered) {
  Device d({}, kStart, kT0);
  const auto r = d.receive("z\r"s, kT0);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].log, "ignored byte 7A \"z\"");
  EXPECT_EQ(r[1].log, "ignored byte 0D \"\\r\"");
  EXPECT_EQ(sentBytes(r), "");
}

TEST(Device, DelayedSplitRepliesGoOutInOrder) {
  Options o;
  o.replyDelay = 100ms;
  o.splitGap = 400ms;
  Device d(o, kStart, kT0);
  const auto first = d.receive("A", kT0);
  // A second query 250 ms later would be due at 350 ms, before the first reply's
  // second half at 500 ms: it waits behind it.
  const auto second = d.receive("A", kT0 + 250ms);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(first[0].bursts.size(), 2u);
  ASSERT_EQ(second[0].bursts.size(), 2u);
  EXPECT_EQ(first[0].bursts[0].due, kT0 + 100ms);
  EXPECT_EQ(first[0].bursts[1].due, kT0 + 500ms);
  EXPECT_EQ(second[0].bursts[0].due, kT0 + 500ms);
  // The gap counts from the moment the first half really goes out: 500 + 400 ms.
  EXPECT_EQ(second[0].bursts[1].due, kT0 + 900ms);
  // A query long after goes out after its own delay.
  EXPECT_EQ(d.receive("B", kT0 + 5s)[0].bursts[0].due, kT0 + 5100ms);
}

TEST(Device, NoReplyStillChangesState) {
  Options o;
  o.noReply = true;
  Device d(o, kStart, kT0);
  // Three frames give three reactions, so r[1] is the one for the query "A".
  const auto r = d.receive("D\x01\x02\x03\x04\x05\x06\x07\x08" "AB"s, kT0);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(sentBytes(r), "");
  EXPECT_NE(r[1].log.find("not answered"), std::string::npos);
  EXPECT_EQ(d.configuration(), (Configuration{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Device, FoxHasItsOwnConfigurationAndFaultsOnTheLinesTiming) {
  Options line;
  line.replyDelay = 100ms;
  line.garbage = "x";
  Fox fox;
  fox.configuration = {2, 8, 30, 0, 3, 5, 90, 120};
  fox.storeWrong = std::make_pair(std::uint8_t{90}, std::uint8_t{60});
  fox.driftPpm = 100'000;  // ten seconds in a hundred
  // Delay, split and garbage belong to the line; configuration, faults and drift belong to the
  // fox.
  Device d(line, fox, kStart, kT0);
  const auto answer = d.receive("B", kT0);
  ASSERT_EQ(answer.size(), 1u);
  ASSERT_EQ(answer[0].bursts.size(), 1u);
  // The garbage goes out in front of the answer, in the same burst.
  EXPECT_EQ(answer[0].bursts[0], (Burst{kT0 + 100ms, "x2\r\n8\r\n30\r\n0\r\n3\r\n5\r\n90\r\n120\r\n"}));
  d.receive("D\x01\x0F\x00\x00\x04\x05\x5A\x64"s, kT0);
  EXPECT_EQ(d.configuration(), (Configuration{1, 15, 0, 0, 4, 5, 60, 100}));
  // 100 s at ten percent fast are 110 s: 04:59:30 plus 1:50 is 05:01:20.
  EXPECT_EQ(d.clockAt(kT0 + 100s), (DayTime{15, 5, 1, 20}));

  Fox silent;
  silent.noReply = true;
  Device quiet(line, silent, kStart, kT0);
  // Not even the line's garbage is sent when the fox does not reply.
  EXPECT_EQ(sentBytes(quiet.receive("AB", kT0)), "");
}

TEST(Device, UnplugDropsHalfAFrameAndTheQueueButKeepsClockAndConfiguration) {
  Options line;
  line.splitGap = 5s;
  Device d(line, Fox{}, kStart, kT0);
  d.receive("D\x05\x02\x1E\x3B\x03\x04\x78\xFF"s, kT0);
  d.receive("A", kT0);  // its second half would be due at 5 s
  d.receive("C\x01\x02"s, kT0);
  // Gives back the bytes of the unfinished frame and forgets them, so a second call gives nothing.
  EXPECT_EQ(d.unplug(), "C\x01\x02"s);
  EXPECT_EQ(d.unplug(), "");
  // Plugged in again: the "A" starts a frame of its own, answered at once.
  const auto r = d.receive("A", kT0 + 100ms);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_FALSE(r[0].bursts.empty());
  // Still queued behind the old second half, this would be due at 5 s instead.
  EXPECT_EQ(r[0].bursts[0].due, kT0 + 100ms);
  EXPECT_EQ(sentBytes(r), "15\r\n4\r\n59\r\n30\r\n");
  EXPECT_EQ(d.configuration(), (Configuration{5, 2, 30, 59, 3, 4, 120, 255}));
  // The unfinished clock-set frame left the clock alone: 04:59:30 plus one minute.
  EXPECT_EQ(d.clockAt(kT0 + 60s), (DayTime{15, 5, 0, 30}));
}

}  // namespace
}  // namespace tamrelo::sim
