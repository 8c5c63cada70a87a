/*
 * Feeds byte streams to a FrameDecoder one byte at a time and compares the frames it cuts off, and
 * the bytes it still holds, with what is expected. Each table row starts from a fresh decoder,
 * while the last test keeps one decoder over two calls, so a half-received frame has to survive
 * between them.
 */
#include "tools/frame_decoder.h"
#include "tools/sim_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamrelo::sim {

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, which searches the namespace of Frame itself and not an unnamed one inside it.
void PrintTo(const Frame& f, std::ostream* os) { *os << static_cast<int>(f.kind) << " \"" << printable(f.bytes) << "\""; }

namespace {

using namespace std::string_literals;

struct DecodeCase {
  const char* name;
  // Streams holding a zero byte need the s suffix on their literal; a plain literal would end at
  // the first \x00.
  std::string stream;
  std::vector<Frame> frames;
  std::string leftOver;  // bytes of a frame still incomplete at the end
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const DecodeCase& row, std::ostream* os) { *os << row.name; }

std::vector<Frame> decode(FrameDecoder& d, const std::string& stream) {
  std::vector<Frame> out;
  for (char c : stream) {
    // A push gives a frame only on the byte that completes it, and nothing for the bytes before.
    if (auto f = d.push(c)) out.push_back(*f);
  }
  return out;
}

class FrameDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(FrameDecoderTest, CutsTheStreamIntoFrames) {
  const DecodeCase& c = GetParam();
  FrameDecoder d;
  EXPECT_EQ(decode(d, c.stream), c.frames);
  EXPECT_EQ(d.pendingBytes(), c.leftOver);
  EXPECT_EQ(d.midFrame(), !c.leftOver.empty());
}

// The literals are split before a D or B because a hex escape takes in every hex digit that
// follows: "\x07D" would be one escape, not two bytes.
INSTANTIATE_TEST_SUITE_P(
    Streams, FrameDecoderTest,
    testing::Values(
        DecodeCase{"AllFourRunTogether",
                   "ABC\x03\x09\x05\x07" "D\x01\x0F\x00\x00\x01\x05\x3C\x64"s,
                   {{FrameKind::ClockQuery, "A"},
                    {FrameKind::ConfigQuery, "B"},
                    {FrameKind::ClockSet, "C\x03\x09\x05\x07"},
                    {FrameKind::ConfigSet, "D\x01\x0F\x00\x00\x01\x05\x3C\x64"s}},
                   ""},
        // Value bytes are raw numbers: letters among them start nothing.
        DecodeCase{"LettersAsValues", "CABCDA", {{FrameKind::ClockSet, "CABCD"}, {FrameKind::ClockQuery, "A"}}, ""},
        DecodeCase{"GarbageAroundQueries",
                   "a\r\nA\x00\xFF"
                   "B"s,
                   {{FrameKind::Ignored, "a"},
                    {FrameKind::Ignored, "\r"},
                    {FrameKind::Ignored, "\n"},
                    {FrameKind::ClockQuery, "A"},
                    {FrameKind::Ignored, "\x00"s},
                    {FrameKind::Ignored, "\xFF"},
                    {FrameKind::ConfigQuery, "B"}},
                   ""},
        DecodeCase{"IncompleteFrameIsHeld", "AD\x01\x02\x03", {{FrameKind::ClockQuery, "A"}}, "D\x01\x02\x03"}),
    [](const testing::TestParamInfo<DecodeCase>& row) { return row.param.name; });

TEST(FrameDecoder, FrameFinishesAcrossPushesAndValuesReadAsUnsigned) {
  FrameDecoder d;
  // Three of the five bytes of a clock-set frame; the next two complete it.
  EXPECT_TRUE(decode(d, "C\xFF\x00"s).empty());
  const auto frames = decode(d, "\x80\x01"s);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].value(0), 255u);
  EXPECT_EQ(frames[0].value(1), 0u);
  EXPECT_EQ(frames[0].value(2), 128u);
  EXPECT_EQ(frames[0].value(3), 1u);
  EXPECT_FALSE(d.midFrame());
}

}  // namespace
}  // namespace tamrelo::sim
