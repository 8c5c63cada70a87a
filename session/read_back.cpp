#include "read_back.h"

#include "clock/transmitter_day.h"
#include "protocol/clock_reply.h"
#include "protocol/frames.h"
#include "protocol/integer_text.h"
#include "protocol/reply_moment.h"

#include <cstdint>

namespace tamrelo::session {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kSecondsPerHour = 60 * 60;
constexpr int kSecondsPerMinute = 60;

std::array<int, kConfigurationFields> valuesOf(const QByteArray& sentFrame) {
  std::array<int, kConfigurationFields> values{};
  for (int i = 0; i < kConfigurationFields && 1 + i < sentFrame.size(); ++i) {
    values.at(static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(sentFrame.at(1 + i));
  }
  return values;
}

bool holds(const QString& line, int sent) {
  const auto value = protocol::parseIntegerText(line);
  return value && value.value() == sent;
}

}  // namespace

ConfigurationCheck configurationCheck(const QByteArray& sentFrame,
                                      const protocol::ReplyBuffer& reply) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.sent = valuesOf(sentFrame);
  for (int i = 0; i < kConfigurationFields; ++i) {
    const auto field = static_cast<std::size_t>(i);
    check.held.at(field) = reply.line(i);
    if (!holds(check.held.at(field), check.sent.at(field))) {
      check.differing.push_back(static_cast<ConfigurationField>(i));
    }
  }
  return check;
}

ConfigurationCheck configurationUnanswered(const QByteArray& sentFrame) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::NoReply;
  check.sent = valuesOf(sentFrame);
  return check;
}

ClockCheck clockCheck(const protocol::ReplyBuffer& reply, const QDateTime& pcWhenRead) {
  const auto read = protocol::readClockReply(reply);
  if (!read) return {ClockCheck::Outcome::NotAClock, 0};
  const protocol::TransmitterClock& transmitter = read.value();
  const QDate pcDate = pcWhenRead.date();
  const QTime pcTime = pcWhenRead.time();
  const int days = clock::transmitterDaysAhead(transmitter.day, pcDate);
  const int pcSecondOfDay =
      pcTime.hour() * kSecondsPerHour + pcTime.minute() * kSecondsPerMinute + pcTime.second();
  return {ClockCheck::Outcome::Compared,
          days * kSecondsPerDay + transmitter.secondOfDay() - pcSecondOfDay};
}

QDateTime pcClockWhenRead(std::chrono::steady_clock::time_point queryLeft,
                          std::chrono::microseconds byteTime,
                          std::chrono::steady_clock::time_point steadyNow,
                          const QDateTime& wallNow) {
  return protocol::wallTimeOfArrival(queryLeft + byteTime, steadyNow, wallNow);
}

}  // namespace tamrelo::session
