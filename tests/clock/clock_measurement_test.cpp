#include "clock/clock_measurement.h"

#include <gtest/gtest.h>

#include <QDebug>

#include <chrono>
#include <cmath>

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

// The clock test polling a made-up transmitter four times a second, as the session does:
// each poll waits as pollDelay says, the transmitter reads its clock as the query's byte
// arrives and its reply begins 3 ms later.
Measurement pollFor(double ratePpm, std::chrono::minutes howLong) {
  const QDateTime pcStart(QDate(2026, 12, 17), QTime(9, 0, 0, 123));
  const ClockMeasurement::SteadyTime steadyStart{100s};
  const double offsetMs = 37;
  const auto steadyAt = [&](double ms) {
    return steadyStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double, std::milli>(ms));
  };
  const auto pcAt = [&](double ms) { return pcStart.addMSecs(static_cast<qint64>(ms)); };
  ClockMeasurement measurement;
  const double endMs = std::chrono::duration<double, std::milli>(howLong).count();
  for (double tick = 0; tick < endMs; tick += 250) {
    const double leftMs = tick + static_cast<double>(measurement.pollDelay(pcAt(tick)).count());
    const double readMs = leftMs + ClockMeasurement::kQueryByteMs;
    const QDateTime fox = pcStart.addMSecs(
        static_cast<qint64>(std::floor(readMs + offsetMs + ratePpm * 1e-6 * readMs)));
    const QByteArray reply = QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n")
                                 .arg(fox.date().day())
                                 .arg(fox.time().hour())
                                 .arg(fox.time().minute())
                                 .arg(fox.time().second())
                                 .toLatin1();
    const double replyEndMs = readMs + 3 + 17;
    measurement.replyCame(bufferWith(reply), steadyAt(leftMs), steadyAt(readMs + 3),
                          steadyAt(replyEndMs), pcAt(replyEndMs));
  }
  return measurement.value();
}

// However far off the transmitter's crystal, the line gives a rate, or says that the
// clock runs too far off: it never measures again and again in silence.
TEST(ClockMeasurement, GivesTheRateOfAFarOffClockOrSaysItRunsTooFarOff) {
  const struct {
    const char* name;
    double ratePpm;
    Measurement::State state;
  } cases[] = {
      {"gaining 400 ppm", 400, Measurement::State::Measured},
      {"losing 400 ppm", -400, Measurement::State::Measured},
      {"gaining 2000 ppm", 2000, Measurement::State::Measured},
      {"losing 2000 ppm", -2000, Measurement::State::Measured},
      {"gaining 5000 ppm", 5000, Measurement::State::TooFarOff},
      {"losing half of each second", -500'000, Measurement::State::TooFarOff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Measurement m = pollFor(c.ratePpm, 10min);
    QString said;
    QDebug(&said) << m;
    ASSERT_EQ(m.state, c.state) << said.toStdString();
    if (c.state != Measurement::State::Measured) continue;
    ASSERT_TRUE(m.rateSecondsPerDay);
    const double rate = c.ratePpm * 1e-6 * 86400;
    EXPECT_NEAR(*m.rateSecondsPerDay, rate, m.rateUncertaintySecondsPerDay);
    // Settled within ten minutes to half a second a day, as for any crystal.
    EXPECT_NEAR(*m.rateSecondsPerDay, rate, 0.5);
    EXPECT_LE(m.rateUncertaintySecondsPerDay, 2.0);
  }
}

}  // namespace
}  // namespace tamrelo::clock
