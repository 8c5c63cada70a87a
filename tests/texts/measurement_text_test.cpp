/*
 * Pins the line that reports a clock measurement, from the empty text before a reply to offset,
 * uncertainty and rate, by comparing whole strings for hand-built measurements.
 */
#include "ui/texts/measurement_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace tamrelo::ui {
namespace {

using clock::Measurement;

// Without a rate the "Gang" part is left out of the line.
Measurement measured(double offsetMs, double uncertaintyMs, std::optional<double> rate = {}) {
  return {Measurement::State::Measured, offsetMs, uncertaintyMs, rate, 0.4};
}

TEST(MeasurementText, TheLineSaysWhatWasMeasured) {
  // The offset rounds to the nearest millisecond, −480.6 to −481, but the uncertainty rounds up,
  // 1.2 to 2, so it is not understated. Zero takes a plus sign.
  const struct {
    const char* name;
    Measurement measurement;
    const char* text;
  } cases[] = {
      {"no reply yet", Measurement{}, ""},
      {"measuring", {Measurement::State::Measuring, 0, 0, std::nullopt, 0},
       "Abweichung wird gemessen …"},
      {"ahead", measured(37.4, 1.2), "Abweichung +37 ms (±2)"},
      {"in step", measured(0.2, 0.5), "Abweichung +0 ms (±1)"},
      {"behind", measured(-480.6, 2.0), "Abweichung -481 ms (±2)"},
      {"gaining", measured(37, 2, 17.26), "Abweichung +37 ms (±2), Gang +17,3 s/Tag"},
      {"losing", measured(37, 2, -4.32), "Abweichung +37 ms (±2), Gang -4,3 s/Tag"},
      {"steady", measured(37, 2, 0.01), "Abweichung +37 ms (±2), Gang +0,0 s/Tag"},
      {"too far off", {Measurement::State::TooFarOff, 0, 0, std::nullopt, 0},
       "Gang über ±216 s/Tag – nicht messbar"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(measurementText(c.measurement).toStdString(), c.text);
  }
}

}  // namespace
}  // namespace tamrelo::ui
