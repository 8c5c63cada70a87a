/*
 * Checks the course that decides which fox is plugged in at which moment, and the reading of the
 * commands that steer it. Scripts give commands at chosen times and call advance(), which hands
 * over the events due by then; these are joined into one string and compared. Time is passed in as
 * a parameter, so nothing waits. Foxes count from 0 in the code and from 1 in texts, which is why
 * events and messages show one more than the index.
 */
#include "tools/sim_course.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tamrelo::sim {
namespace {

using namespace std::chrono_literals;
using TimePoint = Course::TimePoint;

const TimePoint kT0 = TimePoint{} + 50h;

// One moment of a script: a command given then (or none), then advance() to it.
struct Step {
  // Look gives no command and only lets time pass up to the step.
  enum class What { Look, Next, Pull, Plug };
  int atMs;
  What what = What::Look;
  std::size_t fox = 0;      // for Plug, from 0
  // An empty answer means the command was accepted, so steps that leave this out also check that
  // nothing was refused.
  const char* refused = "";  // what the command answers
};

using What = Step::What;

struct CourseCase {
  const char* name;
  std::size_t foxes;
  // How long a fox stays before it is pulled by itself; without a value it stays until a command.
  std::optional<std::chrono::milliseconds> plugged;
  // The gap between pulling one fox and plugging in the next, counted from the pull.
  std::chrono::milliseconds away;
  std::vector<Step> steps;
  // Every event taken, in order: "+2@700" fox 2 plugged in at 700 ms, "-2@1200" pulled.
  const char* events;
};

void PrintTo(const CourseCase& row, std::ostream* os) { *os << row.name; }

// Writes the event's own time, not the time it was collected, so a late call to advance() shows
// the same text as a punctual one.
std::string describe(const CourseEvent& e) {
  return (e.kind == CourseEvent::Kind::PluggedIn ? "+" : "-") + std::to_string(e.fox + 1) + "@" +
         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(e.at - kT0).count());
}

class CourseScript : public testing::TestWithParam<CourseCase> {};

TEST_P(CourseScript, PlugsAndPullsAtTheRightMoments) {
  const CourseCase& c = GetParam();
  Course course(c.foxes, {c.plugged, c.away}, kT0);
  std::string events;
  // The moments must not go backwards from step to step, but two steps may share one, as in a look
  // at 10'000 ms followed by a command at 10'000 ms.
  for (const Step& step : c.steps) {
    const TimePoint now = kT0 + std::chrono::milliseconds(step.atMs);
    std::string refused;
    switch (step.what) {
      case What::Look: break;
      case What::Next: refused = course.next(now); break;
      case What::Pull: refused = course.pull(now); break;
      case What::Plug: refused = course.plug(step.fox, now); break;
    }
    EXPECT_EQ(refused, step.refused) << "at " << step.atMs << " ms";
    // Comes after the command, so the events a command causes at once are collected in the same
    // step: "next" at 1000 ms gives "-1@1000" here.
    for (const CourseEvent& e : course.advance(now)) {
      // An event may be collected late but not ahead of its time.
      EXPECT_LE(e.at, now) << describe(e) << " taken early, at " << step.atMs << " ms";
      events += (events.empty() ? "" : " ") + describe(e);
    }
  }
  EXPECT_EQ(events, c.events);
}

// Timed rows follow from the two durations. With 500 ms plugged in and 200 ms away, fox 1 leaves
// at 500, fox 2 comes at 700 and leaves at 1200, fox 1 is back at 1400 and leaves at 1900; the
// next plug at 2100 is past the look at 2000. In AwayCountsFromThePull the pull is at 100 and
// "next" at 500, yet fox 2 comes at 1100, not 1500. Replacing a fox on its way keeps the running
// gap too.
INSTANTIATE_TEST_SUITE_P(
    Course, CourseScript,
    testing::Values(
        CourseCase{"FirstFoxStaysUntilACommand", 3, {}, 3s, {{0}, {100'000}}, "+1@0"},
        CourseCase{"NextPullsAtOnceAndPlugsTheNextAfterTheGap", 3, {}, 3s,
                   {{1000, What::Next}, {3999}, {4000}}, "+1@0 -1@1000 +2@4000"},
        CourseCase{"AfterTheLastComesTheFirst", 2, {}, 0s,
                   {{10, What::Next}, {20, What::Next}, {30, What::Next}},
                   "+1@0 -1@10 +2@10 -2@20 +1@20 -1@30 +2@30"},
        CourseCase{"NextWhileAFoxIsOnItsWaySkipsNone", 3, {}, 3s,
                   {{1000, What::Next}, {2000, What::Next, 0, "fox 2 is on its way already"}, {4000}},
                   "+1@0 -1@1000 +2@4000"},
        CourseCase{"PullLeavesThePortEmptyUntilACommand", 3, 1s, 200ms,
                   {{500, What::Pull}, {10'000}, {10'000, What::Next}},
                   "+1@0 -1@500 +2@10000"},
        CourseCase{"PullStopsTheFoxOnItsWay", 3, {}, 1s, {{100, What::Next}, {200, What::Pull}, {10'000}},
                   "+1@0 -1@100"},
        CourseCase{"PullWithNothingPluggedIn", 3, {}, 1s,
                   {{100, What::Pull}, {200, What::Pull, 0, "no fox is plugged in"}}, "+1@0 -1@100"},
        CourseCase{"AwayCountsFromThePull", 3, {}, 1s, {{100, What::Pull}, {500, What::Next}, {1099}, {1100}},
                   "+1@0 -1@100 +2@1100"},
        CourseCase{"PlugChoosesTheFoxAndFoxOneComesBack", 3, {}, 1s,
                   {{500, What::Plug, 2}, {1600, What::Plug, 0}, {2600}},
                   "+1@0 -1@500 +3@1500 -3@1600 +1@2600"},
        CourseCase{"PlugReplacesTheFoxOnItsWay", 3, {}, 1s, {{100, What::Next}, {500, What::Plug, 2}, {2000}},
                   "+1@0 -1@100 +3@1100"},
        CourseCase{"PlugTheSameFoxAgain", 1, {}, 1s, {{100, What::Plug, 0}, {1100}}, "+1@0 -1@100 +1@1100"},
        CourseCase{"NextAfterPlugGoesOnFromThatFox", 4, {}, 0s, {{100, What::Plug, 2}, {200, What::Next}},
                   "+1@0 -1@100 +3@100 -3@200 +4@200"},
        CourseCase{"PlugNoSuchFox", 3, {}, 1s, {{100, What::Plug, 3, "there is no fox 4"}, {5000}}, "+1@0"},
        // A caller that looks late still gets every moment, each at its own time.
        CourseCase{"TimedCourseGoesRound", 2, 500ms, 200ms, {{2000}},
                   "+1@0 -1@500 +2@700 -2@1200 +1@1400 -1@1900"},
        CourseCase{"TimedOneFoxComesBack", 1, 500ms, 200ms, {{1300}}, "+1@0 -1@500 +1@700 -1@1200"},
        CourseCase{"CommandInATimedCourseStartsTheNextStay", 3, 500ms, 200ms, {{300, What::Next}, {1100}},
                   "+1@0 -1@300 +2@500 -2@1000"}),
    [](const testing::TestParamInfo<CourseCase>& row) { return row.param.name; });

// Checks the moment a caller could wait for: a value while a pull or plug is due by itself, none
// while only a command can change anything.
TEST(Course, SaysWhenItNextChangesByItself) {
  Course untimed(3, {std::nullopt, 1s}, kT0);
  untimed.advance(kT0);
  EXPECT_EQ(untimed.nextChange(), std::nullopt);
  EXPECT_EQ(untimed.pluggedIn(), 0u);
  EXPECT_EQ(untimed.next(kT0 + 100ms), "");
  // Between pull and plug no fox counts as plugged in, though fox 2 is already on its way and due
  // at 100 + 1000 ms.
  EXPECT_EQ(untimed.pluggedIn(), std::nullopt);
  EXPECT_EQ(untimed.nextChange(), kT0 + 1100ms);

  Course timed(3, {500ms, 200ms}, kT0);
  EXPECT_EQ(timed.nextChange(), kT0 + 500ms);
  // Passes the pull at 500 ms, so the next change is the plug of fox 2 at 700 ms.
  timed.advance(kT0 + 600ms);
  EXPECT_EQ(timed.nextChange(), kT0 + 700ms);
  // Pulling during the gap is accepted because a fox is on its way; it cancels that plug, and the
  // timed course stands still until a command.
  EXPECT_EQ(timed.pull(kT0 + 650ms), "");
  EXPECT_EQ(timed.nextChange(), std::nullopt);
}

struct CommandCase {
  const char* name;
  const char* line;
  // Empty both for a bad line and for a blank one; only the error text tells them apart.
  std::optional<CourseCommand> command;
  const char* error;
};

void PrintTo(const CommandCase& row, std::ostream* os) { *os << row.name; }

class CommandLine : public testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, IsReadForThreeFoxes) {
  // The 3 is the number of foxes, which sets the upper end for "plug".
  const CommandParse r = parseCommand(GetParam().line, 3);
  EXPECT_EQ(r.command, GetParam().command);
  EXPECT_EQ(r.error, GetParam().error);
}

const CourseCommand kNext{CourseCommand::Kind::Next, 0};
const CourseCommand kPull{CourseCommand::Kind::Pull, 0};

// A number is typed from 1 and stored from 0, so "plug +3" gives fox 2, the last of three. Blanks
// around the line are dropped, but words must match exactly, in small letters, and "next" takes
// nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Course, CommandLine,
    testing::Values(CommandCase{"Next", "next", kNext, ""},
                    CommandCase{"BlanksAndLineEndAround", " \tnext \r\n", kNext, ""},
                    CommandCase{"Pull", "pull", kPull, ""},
                    CommandCase{"PlugCountsFromOne", "plug 1", CourseCommand{CourseCommand::Kind::Plug, 0}, ""},
                    CommandCase{"PlugLastFoxManyBlanks", "plug   +3", CourseCommand{CourseCommand::Kind::Plug, 2}, ""},
                    CommandCase{"BlankLineIsNothing", "  \r", std::nullopt, ""},
                    CommandCase{"PlugWithoutNumber", "plug", std::nullopt, "plug needs the number of a fox (plug 1 to plug 3)"},
                    CommandCase{"PlugZero", "plug 0", std::nullopt, "plug: 0 is out of range 1 to 3"},
                    CommandCase{"PlugBeyondTheLast", "plug 4", std::nullopt, "plug: 4 is out of range 1 to 3"},
                    CommandCase{"PlugNotANumber", "plug two", std::nullopt, "plug: 'two' is not a whole number"},
                    CommandCase{"PlugTwoNumbers", "plug 1 2", std::nullopt, "plug: '1 2' is not a whole number"},
                    CommandCase{"CapitalLetters", "Next", std::nullopt, "unknown command 'Next' (next, pull or plug N)"},
                    CommandCase{"WordRunOn", "plugs 2", std::nullopt, "unknown command 'plugs 2' (next, pull or plug N)"},
                    CommandCase{"NextTakesNoNumber", "next 2", std::nullopt,
                                "unknown command 'next 2' (next, pull or plug N)"}),
    [](const testing::TestParamInfo<CommandCase>& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::sim
