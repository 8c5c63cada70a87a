/*
 * Pins the sentences that report whether a fox confirmed its configuration or its clock after they
 * were sent. Both tests go through `checkText`, which is overloaded for the two kinds of check,
 * and compare whole strings.
 */
#include "ui/texts/read_back_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tamrelo::ui {
namespace {

using session::ClockCheck;
using session::ConfigurationCheck;
using Field = session::ConfigurationField;

// Day 1, 15:00:00, fox 1 of 5, 90 s, 100 runs, held as `held` says.
ConfigurationCheck compared(const std::array<QString, session::kConfigurationFields>& held,
                            std::vector<Field> differing) {
  // The differences are not worked out here: each case lists in `differing` the fields where
  // `held` departs from these eight values.
  return {ConfigurationCheck::Outcome::Compared, {1, 15, 0, 0, 1, 5, 90, 100}, held,
          std::move(differing)};
}

TEST(ReadBackText, ConfigurationNamesTheFirstFieldThatDiffersAndCountsTheRest) {
  // One field is spelled out, the first in `differing`, and the others are counted: three
  // differences give "Starttag 2 statt 1 (und 2 weitere)". Held values are text, so an unreadable
  // "x" is shown as it came and an empty one as "(leer)".
  const struct {
    const char* name;
    ConfigurationCheck check;
    const char* text;
  } cases[] = {
      {"all equal", compared({"1", "15", "0", "0", "1", "5", "90", "100"}, {}),
       "Konfiguration übertragen und geprüft"},
      {"one differs", compared({"1", "15", "0", "0", "1", "5", "60", "100"}, {Field::TransmitTime}),
       "Fuchs hält andere Werte: Sendezeit 60 statt 90"},
      {"three differ",
       compared({"2", "15", "0", "0", "2", "5", "90", "101"},
                {Field::StartDay, Field::Identifier, Field::Runs}),
       "Fuchs hält andere Werte: Starttag 2 statt 1 (und 2 weitere)"},
      {"held text is shown as it came",
       compared({"1", "15", "0", "0", "x", "5", "90", "100"}, {Field::Identifier}),
       "Fuchs hält andere Werte: Kennung x statt 1"},
      {"short reply",
       compared({"1", "15", "0", "0", "1", "5", "", ""}, {Field::TransmitTime, Field::Runs}),
       "Fuchs hält andere Werte: Sendezeit (leer) statt 90 (und 1 weitere)"},
      {"no reply", ConfigurationCheck{}, "Konfiguration nicht bestätigt: keine Antwort vom Fuchs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkText(c.check).toStdString(), c.text);
  }
}

TEST(ReadBackText, ClockSaysHowManySecondsAheadOrBehindOrWhyItWasNotConfirmed) {
  using Outcome = ClockCheck::Outcome;
  // The number is written without its sign; "geht vor" or "geht nach" tells the direction. It
  // stays in seconds, so an hour behind reads 3600 s. A wrong day is named before the seconds, and
  // with 0 s left it stands alone instead of "geprüft".
  const struct {
    const char* name;
    ClockCheck check;
    const char* text;
  } cases[] = {
      {"equal", {Outcome::Compared, 0}, "Uhr gestellt und geprüft"},
      {"ahead", {Outcome::Compared, 5}, "Fuchs-Uhr weicht um 5 s ab – geht vor"},
      {"behind by an hour", {Outcome::Compared, -3600}, "Fuchs-Uhr weicht um 3600 s ab – geht nach"},
      {"not a clock", {Outcome::NotAClock, 0}, "Uhr nicht bestätigt: Antwort unlesbar"},
      {"no reply", {Outcome::NoReply, 0}, "Uhr nicht bestätigt: keine Antwort vom Fuchs"},
      {"its day out of step", {Outcome::Compared, 0, {}, {}, clock::DayOff{31, QDate(2026, 5, 1)}},
       "Fuchs-Uhr zeigt Tag 31 statt 1"},
      {"its day and its second", {Outcome::Compared, -2, {}, {}, clock::DayOff{2, QDate(2026, 5, 1)}},
       "Fuchs-Uhr zeigt Tag 2 statt 1 und weicht um 2 s ab – geht nach"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(checkText(c.check).toStdString(), c.text);
  }
}

}  // namespace
}  // namespace tamrelo::ui
