#pragma once

#include "clock/clock_measurement.h"

#include <QString>

namespace tamrelo::ui {

// What the clock test's measurement line says: nothing before the first reply,
// "Abweichung wird gemessen …" until the offset is bracketed, then
// "Abweichung +37 ms (±2)", and with a rate "Abweichung +37 ms (±2), Gang +17,3 s/Tag";
// for a clock that runs too far off "Gang über ±216 s/Tag – nicht messbar".
QString measurementText(const clock::Measurement& measurement);

}  // namespace tamrelo::ui
