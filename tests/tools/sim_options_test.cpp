/*
 * Checks how the simulator's command line becomes a set of options or a single line of error text.
 * Two tables drive the parser: rows of accepted arguments, each with a function that inspects the
 * parsed options, and rows of refused arguments, each with the exact message expected. The
 * accepted rows also follow the options into foxesToPlay, which yields either the one fox that the
 * plain options describe or the list given with --fox. A last test covers the help action and the
 * usage text.
 */
#include "tools/sim_options.h"

#include <gtest/gtest.h>

#include <functional>

namespace tamrelo::sim {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Args = std::vector<std::string>;

// An accepted command line together with its own expectations, since each row cares about
// different options.
struct GoodCase {
  // Becomes part of the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores, as GoogleTest demands.
  const char* name;
  Args args;
  std::function<void(const Options&)> check;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const GoodCase& row, std::ostream* os) { *os << row.name; }

// Empty, but it ties the tests below to the row type; a suite of its own keeps these rows apart
// from the refused ones.
class GoodCommandLine : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, IsAccepted) {
  const ParseResult r = parseOptions(GetParam().args);
  // Stops here on a refusal and prints the parser's message, so a row's check does not go on to
  // compare options from a failed parse.
  ASSERT_EQ(r.action, ParseResult::Action::Run) << r.error;
  GetParam().check(r.options);
}

// Values appear both as a separate argument and after an equals sign, because the parser takes
// both forms. The row with escapes compares against a literal with the s suffix, which keeps the
// text after its NUL byte; a plain C string would end there.
INSTANTIATE_TEST_SUITE_P(
    Options, GoodCommandLine,
    testing::Values(
        GoodCase{"NoArgumentsMeansAWellBehavedTransmitter", {},
                 [](const Options& o) {
                   EXPECT_TRUE(o.linkPath.empty());
                   EXPECT_EQ(o.replyDelay, 0ms);
                   // Tests that no gap was given at all, which differs from a gap of 0 ms.
                   EXPECT_FALSE(o.splitGap);
                   EXPECT_FALSE(o.noReply);
                   EXPECT_EQ(o.driftPpm, 0);
                   EXPECT_EQ(o.clockOffset, 0ms);
                   EXPECT_TRUE(o.garbage.empty());
                   EXPECT_TRUE(o.foxes.empty());
                   EXPECT_FALSE(o.pluggedFor) << "only commands pull the fox";
                   EXPECT_EQ(o.awayFor, 3000ms);
                   // Without --fox there is still one fox to play, and with no options it equals a
                   // default one.
                   EXPECT_EQ(foxesToPlay(o), std::vector<Fox>{Fox{}});
                 }},
        GoodCase{"EveryOptionSeparateValue",
                 {"--link", "/tmp/fuchs", "--delay", "120", "--split", "300", "--no-reply", "--drift", "-25"},
                 [](const Options& o) {
                   EXPECT_EQ(o.linkPath, "/tmp/fuchs");
                   EXPECT_EQ(o.replyDelay, 120ms);
                   EXPECT_EQ(o.splitGap, 300ms);
                   EXPECT_TRUE(o.noReply);
                   // A value that begins with a minus sign is taken as the value of --drift, not
                   // as another option.
                   EXPECT_EQ(o.driftPpm, -25);
                 }},
        GoodCase{"EqualsForm", {"--delay=0", "--split=0", "--drift=+40"},
                 [](const Options& o) {
                   EXPECT_EQ(o.replyDelay, 0ms);
                   EXPECT_EQ(o.splitGap, 0ms);  // given, so still two bursts
                   EXPECT_EQ(o.driftPpm, 40);
                 }},
        GoodCase{"RangeEnds", {"--delay", "60000", "--split", "60000", "--drift", "-500000", "--garbage", "4096"},
                 [](const Options& o) {
                   // The limits themselves are allowed: 60000 passes here, while 60001 is refused
                   // in the other table.
                   EXPECT_EQ(o.replyDelay, 60000ms);
                   EXPECT_EQ(o.driftPpm, -500000);
                   // The count gives that many 0xFF bytes, and 4096 is the largest count accepted.
                   EXPECT_EQ(o.garbage, std::string(4096, '\xFF'));
                 }},
        // One number syntax for every option: an optional sign, then decimal digits.
        GoodCase{"PlusSignOnEveryNumber", {"--delay", "+5", "--split=+0", "--drift", "+7", "--garbage", "+2"},
                 [](const Options& o) {
                   EXPECT_EQ(o.replyDelay, 5ms);
                   // Fails if the gap is unset, so this also shows that +0 counts as given.
                   EXPECT_EQ(o.splitGap, 0ms);
                   EXPECT_EQ(o.driftPpm, 7);
                   EXPECT_EQ(o.garbage, "\xFF\xFF");
                 }},
        GoodCase{"MinusZeroIsZero", {"--delay", "-0"}, [](const Options& o) { EXPECT_EQ(o.replyDelay, 0ms); }},
        GoodCase{"ClockOffsetBehind", {"--clock-offset", "-500"},
                 [](const Options& o) { EXPECT_EQ(o.clockOffset, -500ms); }},
        GoodCase{"ClockOffsetRangeEnd", {"--clock-offset=+86400000"},
                 [](const Options& o) { EXPECT_EQ(o.clockOffset, 86'400'000ms); }},
        GoodCase{"GarbageCount", {"--garbage", "3"}, [](const Options& o) { EXPECT_EQ(o.garbage, "\xFF\xFF\xFF"); }},
        GoodCase{"GarbageTextWithEscapes", {"--garbage-text", R"(x\r\n\0\x7f\\)"},
                 [](const Options& o) { EXPECT_EQ(o.garbage, "x\r\n\0\x7f\\"s); }},
        GoodCase{"BothFaults", {"--fault", "store-wrong=6:60", "--fault=ignore-clock-set"},
                 [](const Options& o) {
                   // The two numbers around the colon keep their order, and each must fit a byte:
                   // 6:60 is stored as the pair 6 and 60, while 6:256 is refused. Repeating
                   // --fault adds a fault and leaves the earlier one in place.
                   EXPECT_EQ(o.storeWrong, std::make_pair(std::uint8_t{6}, std::uint8_t{60}));
                   EXPECT_TRUE(o.ignoreClockSet);
                 }},
        GoodCase{"OneFoxOptionsDescribeTheFoxPlayed",
                 {"--clock-offset", "-500", "--drift", "7", "--fault", "store-wrong=6:60", "--fault", "no-reply"},
                 [](const Options& o) {
                   // --fault no-reply sets the same flag as the option --no-reply.
                   EXPECT_TRUE(o.noReply);
                   // Built from a default fox, so the comparison below also fails if an option
                   // changes a field it should leave alone.
                   Fox expected;
                   expected.clockOffset = -500ms;
                   expected.driftPpm = 7;
                   expected.storeWrong = std::make_pair(std::uint8_t{6}, std::uint8_t{60});
                   expected.noReply = true;
                   EXPECT_EQ(foxesToPlay(o), std::vector<Fox>{expected});
                 }},
        GoodCase{"SeveralFoxesInOrderWithTheLineOptions",
                 {"--fox", "offset=2300", "--delay", "20", "--fox=config=1:15:0:0:2:5:60:100", "--fox", "",
                  "--plugged", "5000", "--away=0"},
                 [](const Options& o) {
                   // Guards the indexing below. A failed ASSERT leaves only this function, which
                   // is enough because the test does nothing after calling it.
                   ASSERT_EQ(o.foxes.size(), 3u);
                   EXPECT_EQ(o.foxes[0].clockOffset, 2300ms);
                   // The eight numbers between the colons fill the configuration in the order
                   // written.
                   EXPECT_EQ(o.foxes[1].configuration, (Configuration{1, 15, 0, 0, 2, 5, 60, 100}));
                   // An empty --fox value is valid and means a default fox, which keeps its place
                   // in the list. Leaving the value out altogether is an error.
                   EXPECT_EQ(o.foxes[2], Fox{});
                   // Once --fox is used, the list is played as given and no extra fox is made from
                   // the plain options.
                   EXPECT_EQ(foxesToPlay(o), o.foxes);
                   EXPECT_EQ(o.replyDelay, 20ms) << "the line's options hold for every fox";
                   EXPECT_EQ(o.pluggedFor, 5000ms);
                   EXPECT_EQ(o.awayFor, 0ms);
                 }},
        GoodCase{"CourseOnTheOneFox", {"--plugged", "100", "--away", "86400000"},
                 [](const Options& o) {
                   // 100 ms is the shortest time accepted for --plugged, and the 86400000 ms
                   // below, one day, is the longest for --away.
                   EXPECT_EQ(o.pluggedFor, 100ms);
                   EXPECT_EQ(o.awayFor, 86'400'000ms);
                   // The two course options say nothing about a fox itself, so they work without
                   // --fox and add no fox.
                   EXPECT_EQ(foxesToPlay(o).size(), 1u);
                 }}),
    [](const testing::TestParamInfo<GoodCase>& row) { return row.param.name; });

// A refused command line and its message, compared in full, so a change of wording in the parser
// needs the same change here.
struct BadCase {
  const char* name;
  Args args;
  const char* error;  // the one line printed, without the program's prefix
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const BadCase& row, std::ostream* os) { *os << row.name; }

class BadCommandLine : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithOneLine) {
  const ParseResult r = parseOptions(GetParam().args);
  ASSERT_EQ(r.action, ParseResult::Action::Error);
  // The prefix is part of the parser's own error text; it is joined on here so that the rows need
  // not repeat it.
  EXPECT_EQ(r.error, std::string("tamrelo-sim: ") + GetParam().error);
}

// Syntax is judged before range: +-5 is not a number at all, while twenty nines are a number too
// large for 64 bits and are reported as out of range with their digits intact. Options for the one
// fox clash with --fox in either order, and the message names the option at fault. Foxes are
// counted from 1 in messages, so the second --fox is fox 2.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    testing::Values(
        BadCase{"UnknownOption", {"--delai", "5"}, "unknown option '--delai' (see --help)"},
        BadCase{"Positional", {"/dev/pts/3"}, "unexpected argument '/dev/pts/3' (see --help)"},
        BadCase{"MissingValue", {"--delay"}, "--delay needs a value"},
        BadCase{"MissingLinkPath", {"--link="}, "--link: the path is empty"},
        BadCase{"NotANumber", {"--delay", "abc"}, "--delay: 'abc' is not a whole number"},
        BadCase{"TrailingText", {"--split", "10ms"}, "--split: '10ms' is not a whole number"},
        BadCase{"EmptyNumber", {"--drift="}, "--drift: '' is not a whole number"},
        BadCase{"TwoSigns", {"--drift=+-5"}, "--drift: '+-5' is not a whole number"},
        BadCase{"TwoSignsSeparateValue", {"--delay", "+-5"}, "--delay: '+-5' is not a whole number"},
        BadCase{"MinusThenPlus", {"--drift", "-+5"}, "--drift: '-+5' is not a whole number"},
        BadCase{"DoubleMinus", {"--drift", "--5"}, "--drift: '--5' is not a whole number"},
        BadCase{"SignAlone", {"--split", "+"}, "--split: '+' is not a whole number"},
        BadCase{"LeadingSpace", {"--delay", " 5"}, "--delay: ' 5' is not a whole number"},
        BadCase{"SpaceAfterSign", {"--drift", "- 5"}, "--drift: '- 5' is not a whole number"},
        BadCase{"Hexadecimal", {"--garbage", "0x10"}, "--garbage: '0x10' is not a whole number"},
        BadCase{"NegativeDelay", {"--delay", "-1"}, "--delay: -1 is out of range 0 to 60000"},
        BadCase{"DelayTooLong", {"--delay", "60001"}, "--delay: 60001 is out of range 0 to 60000"},
        BadCase{"DriftTooFast", {"--drift", "500001"}, "--drift: 500001 is out of range -500000 to 500000"},
        BadCase{"ClockOffsetBeyondADay", {"--clock-offset", "-86400001"},
                "--clock-offset: -86400001 is out of range -86400000 to 86400000"},
        BadCase{"ClockOffsetWithUnit", {"--clock-offset", "500ms"}, "--clock-offset: '500ms' is not a whole number"},
        BadCase{"BeyondSixtyFourBits", {"--garbage", "99999999999999999999"},
                "--garbage: 99999999999999999999 is out of range 0 to 4096"},
        BadCase{"BadEscape", {"--garbage-text", R"(\q)"},
                R"(--garbage-text: '\q' has a bad escape (use \r \n \t \0 \\ or \xHH))"},
        BadCase{"ShortHexEscape", {"--garbage-text", R"(\x4)"},
                R"(--garbage-text: '\x4' has a bad escape (use \r \n \t \0 \\ or \xHH))"},
        BadCase{"BothGarbageKinds", {"--garbage", "2", "--garbage-text", "x"},
                "--garbage-text: only one of --garbage and --garbage-text may be given"},
        BadCase{"FlagWithValue", {"--no-reply=1"}, "--no-reply takes no value"},
        BadCase{"UnknownFault", {"--fault", "melt"},
                "--fault: unknown fault 'melt' (store-wrong=V:W, ignore-clock-set or no-reply)"},
        BadCase{"StoreWrongWithoutPair", {"--fault", "store-wrong=6"},
                "--fault: store-wrong needs V:W, got '6'"},
        BadCase{"StoreWrongBeyondAByte", {"--fault", "store-wrong=6:256"},
                "--fault store-wrong W: 256 is out of range 0 to 255"},
        BadCase{"FoxWithoutItems", {"--fox"}, "--fox needs a value"},
        BadCase{"SecondFoxNamedInItsError", {"--fox", "offset=1", "--fox", "drift=x"},
                "fox 2 drift: 'x' is not a whole number"},
        BadCase{"OneFoxOptionAfterFox", {"--fox", "offset=1", "--drift", "5"},
                "--drift describes the one fox and cannot be combined with --fox (give each --fox its own drift=)"},
        BadCase{"OneFoxOptionBeforeFox", {"--no-reply", "--clock-offset", "3", "--fox", ""},
                "--no-reply describes the one fox and cannot be combined with --fox "
                "(give each --fox its own fault=no-reply)"},
        BadCase{"FaultWithFox", {"--fault=ignore-clock-set", "--fox", "offset=1"},
                "--fault describes the one fox and cannot be combined with --fox (give each --fox its own fault=)"},
        BadCase{"PluggedTooShort", {"--plugged", "99"}, "--plugged: 99 is out of range 100 to 86400000"},
        BadCase{"AwayNegative", {"--away", "-1"}, "--away: -1 is out of range 0 to 86400000"}),
    [](const testing::TestParamInfo<BadCase>& row) { return row.param.name; });

TEST(Options, HelpWinsAndUsageNamesEveryOption) {
  // Help is chosen even when valid options come before it.
  EXPECT_EQ(parseOptions({"--delay", "5", "--help"}).action, ParseResult::Action::Help);
  EXPECT_EQ(parseOptions({"-h"}).action, ParseResult::Action::Help);
  // The space at the end of "--garbage " matters: without it the search would also be satisfied by
  // --garbage-text. An option added to the parser must be added here by hand to be covered.
  for (const char* name : {"--link", "--delay", "--split", "--no-reply", "--drift", "--clock-offset", "--garbage ", "--garbage-text", "--fault store-wrong", "--fault ignore-clock-set",
                           "--fault no-reply", "--fox", "offset=", "drift=", "config=", "fault=", "--plugged",
                           "--away", "next", "pull", "plug N", "SIGUSR1", "--help"}) {
    EXPECT_NE(usageText().find(name), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace tamrelo::sim
