/*
 * Turns a clock measurement into one line of text, translated at each call. Three states return at
 * once; only a finished measurement goes on to have its offset formatted, and its rate where there
 * is one.
 */
#include "measurement_text.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdlib>

namespace tamrelo::ui {
namespace {

constexpr double kSecondsPerDay = 24.0 * 60 * 60;
constexpr double kPartsPerMillion = 1e6;

}  // namespace

QString measurementText(const clock::Measurement& measurement) {
  switch (measurement.state) {
    case clock::Measurement::State::NoReplyYet:
      return {};
    case clock::Measurement::State::Measuring:
      return QCoreApplication::translate("Measurement", "Abweichung wird gemessen …");
    // Parts per million become seconds a day: a limit of 2500 ppm gives 2500 * 86400 / 1e6 = 216.
    case clock::Measurement::State::TooFarOff:
      // Said as the rate it is beyond, in the line's own unit.
      return QCoreApplication::translate("Measurement", "Gang über ±%1 s/Tag – nicht messbar")
          .arg(std::llround(clock::ClockOffsetEstimator::kMaxRatePpm * kSecondsPerDay /
                            kPartsPerMillion));
    case clock::Measurement::State::Measured:
      break;
  }
  // The sign is taken after rounding, so -0.4 gives "+0" and "-0" cannot appear.
  const auto signedWhole = [](double value) {
    const long long rounded = std::llround(value);
    return (rounded < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QString::number(std::llabs(rounded));
  };
  // The ± is rounded up, so 1.2 ms reads ±2 rather than a narrower bound than was measured.
  QString text = QCoreApplication::translate("Measurement", "Abweichung %1 ms (±%2)")
                     .arg(signedWhole(measurement.offsetMs))
                     .arg(static_cast<long long>(std::ceil(measurement.offsetUncertaintyMs)));
  if (measurement.rateSecondsPerDay) {
    // -0.3 s gives -3 tenths, whose whole part is 0, so the sign has to be written separately.
    const long long tenths = std::llround(*measurement.rateSecondsPerDay * 10);
    // Whole and tenths apart, so that each language writes its own decimal sign.
    text += QCoreApplication::translate("Measurement", ", Gang %1%2,%3 s/Tag")
                .arg(tenths < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                .arg(std::llabs(tenths) / 10)
                .arg(std::llabs(tenths) % 10);
  }
  return text;
}

}  // namespace tamrelo::ui
