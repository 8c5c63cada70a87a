/*
 * Replays sequences of port openings, answers and silences into a FoxPresence and compares the
 * moments it calls newly connected with the expected ones. The times are made-up milliseconds
 * handed in with the calls, so a 30 s pause costs no waiting. Each row of the table gets a
 * FoxPresence of its own, so no state passes from one row to the next.
 */
#include "hunt/fox_presence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tamrelo::hunt {
namespace {

using namespace std::chrono_literals;

// The rows are laid out around this limit: with the last answer at 0 and a silence at 1500, an
// answer at 1900 is still the same fox and one at 2000 is new.
constexpr auto kSilence = 2000ms;

struct Event {
  enum class What { Opened, Answer, Silent } what;
  int atMs;
};
using What = Event::What;

struct PresenceCase {
  std::string name;
  std::vector<Event> events;
  std::vector<int> newAtMs;  // the answers that are a newly connected fox
};

class FoxPresenceTable : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(FoxPresenceTable, SaysWhenAFoxIsNewlyConnected) {
  const PresenceCase& c = GetParam();
  FoxPresence presence(kSilence);
  const std::chrono::steady_clock::time_point zero{};
  std::vector<int> newAt;
  for (const Event& e : c.events) {
    const auto at = zero + std::chrono::milliseconds(e.atMs);
    switch (e.what) {
      case What::Opened:
        presence.portOpened(at);
        break;
      case What::Silent:
        presence.silent(at);
        break;
      case What::Answer:
        // Only an answer can report a new fox; the other two calls bear on what a later answer
        // returns.
        if (presence.answered(at)) newAt.push_back(e.atMs);
        break;
    }
  }
  EXPECT_EQ(newAt, c.newAtMs);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FoxPresenceTable,
    ::testing::Values(
        PresenceCase{"FirstAnswerEver", {{What::Answer, 0}}, {0}},
        PresenceCase{"StaysConnectedIsNewOnce",
                     {{What::Opened, 0}, {What::Answer, 100}, {What::Answer, 1100},
                      {What::Answer, 2100}, {What::Answer, 9100}},
                     {100}},
        PresenceCase{"SwappedAfterSilence",
                     {{What::Answer, 0}, {What::Silent, 2500}, {What::Silent, 4000},
                      {What::Answer, 5000}, {What::Answer, 6000}},
                     {0, 5000}},
        PresenceCase{"OneMissedReplyIsTheSameFox",
                     {{What::Answer, 0}, {What::Silent, 1500}, {What::Answer, 1900}},
                     {0}},
        PresenceCase{"SilenceJustLongEnough",
                     {{What::Answer, 0}, {What::Silent, 1500}, {What::Answer, 2000}},
                     {0, 2000}},
        PresenceCase{"PortOpenedAgain",
                     {{What::Answer, 0}, {What::Opened, 500}, {What::Answer, 600}},
                     {0, 600}},
        PresenceCase{"APauseInAskingIsNoSilence",
                     {{What::Answer, 0}, {What::Answer, 30000}},
                     {0}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
}  // namespace tamrelo::hunt
