/*
 * Checks the German wording of a clock's drift, its offset at the end, the warning below the table
 * and the marks of the rate picture. The first two tests go through tables of named cases, where a
 * missing value must give a dash. Expected strings are exact, down to the decimal comma and the
 * sign "−", which is not the ASCII hyphen.
 */
#include "ui/texts/fox_rate_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tamrelo::ui {
namespace {

// A rate from its seconds a day and their ±.
hunt::ClockRate perDay(double seconds, double plusMinus) {
  // ClockRate holds parts per million, so both figures are converted; the cases can then be read
  // in the unit the text shows.
  return {seconds / hunt::kSecondsPerDayPerPpm, plusMinus / hunt::kSecondsPerDayPerPpm, {}, {}};
}

// The limit is a tenth of the figure: 0.35 is above 0.17 and shows as ±0,4, while 0.19 is below
// 0.20 and is left out.
TEST(FoxRateText, GangInSecondsADayWithItsPlusMinusWhereItMatters) {
  const struct {
    const char* name;
    std::optional<hunt::ClockRate> rate;
    const char* text;
  } cases[] = {
      {"no check after the set", std::nullopt, "–"},
      {"gains", perDay(1.7, 0.1), "+1,7 s/Tag"},
      {"loses", perDay(-43.2, 2), "−43,2 s/Tag"},
      // More than a tenth of the figure: the ± is said, rounded up.
      {"a wide ±", perDay(1.7, 0.35), "+1,7 s/Tag ±0,4"},
      {"± within a tenth", perDay(2.0, 0.19), "+2,0 s/Tag"},
      {"± as large as the figure", perDay(-0.8, 0.8), "−0,8 s/Tag ±0,8"},
      // Larger than the figure: it may as well gain as lose.
      {"± larger than the figure", perDay(0.3, 0.5), "–"},
      {"in step", perDay(0, 0), "±0,0 s/Tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rateText(c.rate).toStdString(), c.text);
  }
}

// Offsets and their ± are in milliseconds. The ± appears once it rounds to a tenth of a second: 49
// gives none, 50 gives ±0,1 s. -432'000 is 432 s, hence 7 min 12,0 s.
TEST(FoxRateText, AmEndeAsTheOffsetsAreWrittenWithItsPlusMinusFromATenth) {
  const struct {
    const char* name;
    std::optional<hunt::OffsetAt> atEnd;
    const char* text;
  } cases[] = {
      {"no rate", std::nullopt, "–"},
      {"ahead", hunt::OffsetAt{{}, 912, 20}, "+0,9 s"},
      {"behind", hunt::OffsetAt{{}, -1240, 49}, "−1,2 s"},
      {"a tenth unsure", hunt::OffsetAt{{}, 912, 50}, "+0,9 s ±0,1 s"},
      {"unsure", hunt::OffsetAt{{}, 150, 260}, "+0,2 s ±0,3 s"},
      {"minutes off", hunt::OffsetAt{{}, -432'000, 30}, "−7 min 12,0 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(atEndText(c.atEnd).toStdString(), c.text);
  }
}

// Pairs of fox and offset in milliseconds. One fox gets a sentence of its own, several share one
// with "und" before the last, and none gives an empty string.
TEST(FoxRateText, TheLineUnderTheTableNamesEveryFoxOffAtTheEnd) {
  EXPECT_EQ(offAtEndText({}), QString());
  EXPECT_EQ(offAtEndText({{3, 1200}}).toStdString(), "Fuchs 3 ist am Ende +1,2 s daneben – Uhr stellen");
  EXPECT_EQ(offAtEndText({{2, 1200}, {4, -800}}).toStdString(),
            "Füchse 2 (+1,2 s) und 4 (−0,8 s) sind am Ende daneben – Uhr stellen");
  EXPECT_EQ(offAtEndText({{1, 600}, {2, 1200}, {4, -800}}).toStdString(),
            "Füchse 1 (+0,6 s), 2 (+1,2 s) und 4 (−0,8 s) sind am Ende daneben – Uhr stellen");
  EXPECT_EQ(toleranceText(500).toStdString(), "±0,5 s");
  EXPECT_EQ(toleranceText(1500).toStdString(), "±1,5 s");
}

// The second argument is the number of decimals, kept even where they are zero: 1.0 with one
// decimal is "+1,0 s".
TEST(FoxRateText, TheRatePicturesMarksAreSecondsWithTheirSignAndTheStepsDecimals) {
  EXPECT_EQ(rateAxisText(2, 0).toStdString(), "+2 s");
  EXPECT_EQ(rateAxisText(-20, 0).toStdString(), "−20 s");
  EXPECT_EQ(rateAxisText(-0.5, 1).toStdString(), "−0,5 s");
  EXPECT_EQ(rateAxisText(1.0, 1).toStdString(), "+1,0 s");
  EXPECT_EQ(rateAxisText(0.05, 2).toStdString(), "+0,05 s");
}

}  // namespace
}  // namespace tamrelo::ui
