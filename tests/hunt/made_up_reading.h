#pragma once

#include "session/results.h"

#include <QString>

#include <array>

namespace tamrelo::test {

// A driver's reading of a fox that holds `values` and answered them as it should.
inline session::ConfigurationReading readingOf(
    const std::array<int, session::kConfigurationFields>& values) {
  session::ConfigurationReading reading;
  reading.outcome = session::ConfigurationReading::Outcome::Read;
  for (std::size_t i = 0; i < values.size(); ++i) {
    reading.lines.at(i) = QString::number(values.at(i));
    reading.values.at(i) = values.at(i);
  }
  return reading;
}

}  // namespace tamrelo::test
