#include "clock/clock_measurement.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tamrelo::clock {
namespace {

using namespace std::chrono_literals;

protocol::ReplyBuffer bufferWith(const QByteArray& reply) {
  protocol::ReplyBuffer buffer([](QStringView text) { return static_cast<int>(text.size()); });
  buffer.add(reply);
  return buffer;
}

// A poll's reply is measured only when it is a clock: noise, however large its numbers,
// leaves the measurement where it was.
TEST(ClockMeasurement, OnlyAClockIsMeasured) {
  const struct {
    const char* name;
    QByteArray reply;
    bool measured;
  } cases[] = {
      {"a clock", "3\r\n9\r\n5\r\n7\r\n", true},
      {"six digits of noise", "3\r\n999999\r\n999999\r\n7\r\n", false},
      {"the largest integers", "2147483647\r\n2147483647\r\n2147483647\r\n2147483647\r\n", false},
      {"a word", "3\r\nneun\r\n5\r\n7\r\n", false},
  };
  const ClockMeasurement::SteadyTime left{100s};
  const QDateTime pc(QDate(2024, 5, 3), QTime(9, 5, 7, 300));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClockMeasurement measurement;
    EXPECT_EQ(measurement.replyCame(bufferWith(c.reply), left, left + 20ms, left + 270ms, pc),
              c.measured);
    EXPECT_EQ(measurement.value().state == Measurement::State::NoReplyYet, !c.measured);
  }
}

}  // namespace
}  // namespace tamrelo::clock
