/*
 * Checks the reading of one fox's description, a comma-separated list of key=value items, into a
 * Fox. Good lists are compared with a whole Fox, so a field the list does not name must keep its
 * default. Bad lists must give no fox and an exact message that names the fox by its number and
 * quotes or names what is wrong.
 */
#include "tools/sim_fox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamrelo::sim {
namespace {

using namespace std::chrono_literals;

// Starts from a default Fox and lets the callable change it, so a row states only the fields that
// differ.
Fox foxWith(auto change) {
  Fox f;
  change(f);
  return f;
}

struct GoodFox {
  const char* name;
  const char* items;
  Fox expected;
};

void PrintTo(const GoodFox& row, std::ostream* os) { *os << row.name; }

class GoodFoxItems : public testing::TestWithParam<GoodFox> {};

TEST_P(GoodFoxItems, GivesTheFox) {
  const FoxParse r = parseFox(GetParam().items, 1);
  // Stops the test here on a failure, since the fox is dereferenced below; the parser's message is
  // shown.
  ASSERT_TRUE(r.fox) << r.error;
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(*r.fox, GetParam().expected);
}

// Items may come in any order, and "fault" may be repeated to add faults, unlike "offset", which
// is refused the second time. An item's value starts after its first "=", so
// "fault=store-wrong=90:60" has a value with another "=" in it. The offset limit of 86'400'000 ms
// is one day and is itself allowed.
INSTANTIATE_TEST_SUITE_P(
    Fox, GoodFoxItems,
    testing::Values(
        GoodFox{"EmptyIsAWellBehavedFox", "", Fox{}},
        GoodFox{"EveryItem", "offset=2300,drift=-40,config=3:7:30:0:4:5:90:255,fault=store-wrong=90:60",
                foxWith([](Fox& f) {
                  f.clockOffset = 2300ms;
                  f.driftPpm = -40;
                  f.configuration = {3, 7, 30, 0, 4, 5, 90, 255};
                  f.storeWrong = std::make_pair(std::uint8_t{90}, std::uint8_t{60});
                })},
        GoodFox{"ItemsInAnyOrder", "config=0:0:0:0:2:2:30:10,offset=-700",
                foxWith([](Fox& f) {
                  f.configuration = {0, 0, 0, 0, 2, 2, 30, 10};
                  f.clockOffset = -700ms;
                })},
        GoodFox{"SeveralFaults", "fault=ignore-clock-set,fault=no-reply",
                foxWith([](Fox& f) {
                  f.ignoreClockSet = true;
                  f.noReply = true;
                })},
        // A transmitter holds whatever bytes it was sent, hour 25 included.
        GoodFox{"ConfigurationBytesOutOfCalendar", "config=+0:25:99:255:0:0:0:0",
                foxWith([](Fox& f) { f.configuration = {0, 25, 99, 255, 0, 0, 0, 0}; })},
        GoodFox{"OffsetRangeEnd", "offset=-86400000",
                foxWith([](Fox& f) { f.clockOffset = -86'400'000ms; })}),
    [](const testing::TestParamInfo<GoodFox>& row) { return row.param.name; });

struct BadFox {
  const char* name;
  const char* items;
  // Counts from 1 and is used as given in the message, "fox 2" for 2.
  std::size_t number;
  const char* error;
};

void PrintTo(const BadFox& row, std::ostream* os) { *os << row.name; }

class BadFoxItems : public testing::TestWithParam<BadFox> {};

TEST_P(BadFoxItems, NamesTheFoxAndTheOffendingText) {
  const FoxParse r = parseFox(GetParam().items, GetParam().number);
  // An error must not leave a partly filled fox behind, even when earlier items were good.
  EXPECT_FALSE(r.fox);
  EXPECT_EQ(r.error, GetParam().error);
}

// The list is split at commas before a value is looked at, so "config=1,15,0,0,3,5,60,100" reaches
// the configuration as just "1", and that is what the message quotes. It is also the first bad
// item that is reported, not the stray "15" after it. Within a configuration the message names the
// field: the eighth value, 300, is "runs", and the empty fifth is "identifier". An empty or
// repeated item is shown with the whole list, as the item alone would not tell where it stands.
INSTANTIATE_TEST_SUITE_P(
    Fox, BadFoxItems,
    testing::Values(
        BadFox{"UnknownItem", "ofset=5", 2, "fox 2: unknown item 'ofset=5' (offset, drift, config or fault)"},
        BadFox{"ItemWithoutValue", "offset=5,drift", 1, "fox 1: 'drift' needs a value (drift=...)"},
        BadFox{"EmptyItem", "offset=5,,drift=3", 3, "fox 3: empty item in 'offset=5,,drift=3'"},
        BadFox{"TrailingComma", "offset=5,", 1, "fox 1: empty item in 'offset=5,'"},
        BadFox{"OffsetTwice", "offset=5,offset=6", 4, "fox 4: offset given twice in 'offset=5,offset=6'"},
        BadFox{"OffsetWithUnit", "offset=2s", 2, "fox 2 offset: '2s' is not a whole number"},
        BadFox{"OffsetBeyondADay", "offset=86400001", 1, "fox 1 offset: 86400001 is out of range -86400000 to 86400000"},
        BadFox{"DriftTooFast", "drift=600000", 1, "fox 1 drift: 600000 is out of range -500000 to 500000"},
        BadFox{"ConfigurationTooShort", "config=1:15:0", 5,
               "fox 5 config: '1:15:0' is not eight values separated by ':' "
               "(day:hour:minute:second:identifier:foxes:time:runs)"},
        BadFox{"ConfigurationCommaInsteadOfColon", "config=1,15,0,0,3,5,60,100", 1,
               "fox 1 config: '1' is not eight values separated by ':' "
               "(day:hour:minute:second:identifier:foxes:time:runs)"},
        BadFox{"ConfigurationValueBeyondAByte", "config=1:15:0:0:3:5:60:300", 2,
               "fox 2 config runs: 300 is out of range 0 to 255"},
        BadFox{"ConfigurationValueEmpty", "config=1:15:0:0::5:60:100", 2,
               "fox 2 config identifier: '' is not a whole number"},
        BadFox{"UnknownFault", "fault=melt", 1,
               "fox 1 fault: unknown fault 'melt' (store-wrong=V:W, ignore-clock-set or no-reply)"},
        BadFox{"StoreWrongWithoutPair", "fault=store-wrong=90", 3, "fox 3 fault: store-wrong needs V:W, got '90'"},
        BadFox{"StoreWrongBeyondAByte", "fault=store-wrong=90:256", 1,
               "fox 1 fault store-wrong W: 256 is out of range 0 to 255"}),
    [](const testing::TestParamInfo<BadFox>& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::sim
