#include "clock/clock_offset_finder.h"

#include "tests/support/made_up_fox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace tamrelo::clock {
namespace {

using namespace std::chrono_literals;
using test::MadeUpFox;

constexpr auto kBudget = 2000ms;

struct Found {
  ClockOffset offset;
  double tookMs;
  int queries;
};

// Asks `fox` whenever the finder says until it is done.
Found find(MadeUpFox& fox, ClockOffsetFinder& finder) {
  const double began = fox.nowMs;
  int queries = 0;
  finder.start(fox.now());
  while (!finder.done() && queries < 1000) {
    const auto at = *finder.askAt();
    if (at > fox.now()) fox.wait(std::chrono::duration<double, std::milli>(at - fox.now()).count());
    const ClockReading reading = fox.ask();
    ++queries;
    finder.take(reading, fox.now());
  }
  return {finder.result().value_or(ClockOffset{}), fox.nowMs - began, queries};
}

struct FindCase {
  std::string name;
  double offsetMs;
  QTime pcStart;
  double replyDelayMs;
};

class ClockOffsetFinderFinds : public ::testing::TestWithParam<FindCase> {};

TEST_P(ClockOffsetFinderFinds, TheOffsetToATenthOfASecondWithinTheBudget) {
  const FindCase& c = GetParam();
  MadeUpFox fox;
  fox.offsetMs = c.offsetMs;
  fox.replyDelayMs = c.replyDelayMs;
  fox.startPc = QDateTime(QDate(2026, 12, 17), c.pcStart);
  ClockOffsetFinder finder(kBudget);
  const Found found = find(fox, finder);
  ASSERT_EQ(found.offset.outcome, ClockOffset::Outcome::Found);
  EXPECT_NEAR(found.offset.offsetMs, c.offsetMs, ClockOffsetFinder::kWantedUncertaintyMs);
  EXPECT_LE(found.offset.uncertaintyMs, ClockOffsetFinder::kWantedUncertaintyMs);
  // The bracket holds the truth.
  EXPECT_LE(std::abs(found.offset.offsetMs - c.offsetMs), found.offset.uncertaintyMs + 1);
  EXPECT_LE(found.tookMs, static_cast<double>(kBudget.count()));
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, ClockOffsetFinderFinds,
    ::testing::Values(FindCase{"InStep", 0, QTime(14, 0, 0, 123), 5},
                      FindCase{"AheadBySeconds", 2300, QTime(14, 0, 0, 123), 5},
                      FindCase{"BehindBelowASecond", -750, QTime(14, 0, 0, 990), 5},
                      FindCase{"ChangesAsTheFirstQueryArrives", 998.9, QTime(14, 0, 0, 0), 5},
                      FindCase{"AcrossMidnight", 1500, QTime(23, 59, 59, 400), 5},
                      FindCase{"HoursBehind", -3 * 3600e3 - 420, QTime(1, 0, 0, 700), 5},
                      FindCase{"SlowToAnswer", 640, QTime(14, 0, 0, 500), 60}),
    [](const auto& row) { return row.param.name; });

TEST(ClockOffsetFinder, EndsWithoutAnOffsetWhenTheFoxDoesNotAnswerAClock) {
  MadeUpFox fox;
  const auto noReply = [&] {
    ClockReading reading;
    reading.queryLeft = fox.now();
    fox.wait(1500);
    return reading;
  };
  ClockOffsetFinder silent(kBudget);
  silent.start(fox.now());
  silent.take(noReply(), fox.now());
  ASSERT_TRUE(silent.done()) << "a silent fox is not asked for the rest of the budget";
  EXPECT_EQ(silent.result()->outcome, ClockOffset::Outcome::NoReply);

  // Answered, then pulled: what it said is not the offset of whatever is connected now.
  ClockOffsetFinder pulled(kBudget);
  pulled.start(fox.now());
  pulled.take(fox.ask(), fox.now());
  ASSERT_FALSE(pulled.done());
  pulled.take(noReply(), fox.now());
  ASSERT_TRUE(pulled.done());
  EXPECT_EQ(pulled.result()->outcome, ClockOffset::Outcome::NoReply);

  ClockOffsetFinder garbled(kBudget);
  garbled.start(fox.now());
  ClockReading noClock;
  noClock.outcome = ClockReading::Outcome::NotAClock;
  garbled.take(noClock, fox.now());
  EXPECT_FALSE(garbled.done()) << "one garbled reply is asked again";
  garbled.take(noClock, fox.now());
  ASSERT_TRUE(garbled.done());
  EXPECT_EQ(garbled.result()->outcome, ClockOffset::Outcome::NotAClock);
}

// A fox so slow that the budget ends before a change of its second is seen: the best
// bracket there is, wider than wanted, and no query after the budget.
TEST(ClockOffsetFinder, GivesTheBestItHasWhenTheBudgetIsSpent) {
  MadeUpFox fox;
  fox.offsetMs = 300;
  fox.replyDelayMs = 700;
  ClockOffsetFinder finder(kBudget);
  const Found found = find(fox, finder);
  ASSERT_EQ(found.offset.outcome, ClockOffset::Outcome::Found);
  EXPECT_GT(found.offset.uncertaintyMs, ClockOffsetFinder::kWantedUncertaintyMs);
  EXPECT_LE(std::abs(found.offset.offsetMs - fox.offsetMs), found.offset.uncertaintyMs + 1);
  EXPECT_LT(found.tookMs, static_cast<double>(kBudget.count()) + 2 * 720);
  EXPECT_FALSE(finder.askAt());
}

}  // namespace
}  // namespace tamrelo::clock
