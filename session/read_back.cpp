/*
 * Turns raw replies into results without keeping state. A configuration is compared line by line
 * with the bytes sent; a clock is compared with the PC's time after its time of day has been
 * placed on a date. pcClockWhenRead() supplies the PC moment that clockCheck() needs, and
 * heldReading() works on the lines a configuration check has kept.
 */
#include "read_back.h"

#include "clock/calendar.h"
#include "protocol/clock_reply.h"
#include "protocol/frames.h"
#include "protocol/integer_text.h"
#include "protocol/reply_lines.h"
#include "protocol/reply_moment.h"

#include <QTimeZone>

#include <cstdint>

namespace tamrelo::session {
namespace {

constexpr qint64 kMsPerSecond = 1000;

// The first byte is the frame's letter, so field 0 comes from byte 1. Fields beyond the end of a
// short frame stay 0.
std::array<int, kConfigurationFields> valuesOf(const QByteArray& sentFrame) {
  std::array<int, kConfigurationFields> values{};
  for (int i = 0; i < kConfigurationFields && 1 + i < sentFrame.size(); ++i) {
    // Through an unsigned byte, as char may be signed: 200 would otherwise come out as -56.
    values.at(static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(sentFrame.at(1 + i));
  }
  return values;
}

// A line that cannot be read as an integer counts as not held.
bool holds(const QString& line, int sent) {
  const auto value = protocol::parseIntegerText(line);
  return value && value.value() == sent;
}

// The first eight lines as they came; a missing one is empty.
std::array<QString, kConfigurationFields> ownLines(const QByteArray& reply) {
  const protocol::ReplyLines split = protocol::splitReplyLines(reply);
  std::array<QString, kConfigurationFields> lines;
  for (int i = 0; i < kConfigurationFields; ++i) {
    if (i < split.lines.size()) {
      lines.at(static_cast<std::size_t>(i)) = split.lines.at(i);
    } else if (i == split.lines.size()) {
      // What the split left over fills the next field: after seven complete lines it becomes field
      // 7, the eighth. Fields after it stay empty.
      lines.at(static_cast<std::size_t>(i)) = split.rest;
    }
  }
  return lines;
}

}  // namespace

ConfigurationCheck configurationCheck(const QByteArray& sentFrame, const QByteArray& reply) {
  ConfigurationCheck check;
  check.outcome = ConfigurationCheck::Outcome::Compared;
  check.sent = valuesOf(sentFrame);
  check.held = ownLines(reply);
  for (int i = 0; i < kConfigurationFields; ++i) {
    const auto field = static_cast<std::size_t>(i);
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

namespace {

ConfigurationReading readingOf(
    const std::array<QString, kConfigurationFields>& lines,
    const protocol::Result<protocol::ConfigurationValues, protocol::UnreadableReply>& values) {
  ConfigurationReading reading;
  // Kept even when the values are unreadable, so that the caller still has the text that came.
  reading.lines = lines;
  if (!values) {
    reading.outcome = ConfigurationReading::Outcome::Unreadable;
    return reading;
  }
  reading.outcome = ConfigurationReading::Outcome::Read;
  for (std::size_t i = 0; i < reading.values.size(); ++i) reading.values.at(i) = values.value().at(i);
  return reading;
}

}  // namespace

ConfigurationReading configurationReading(const QByteArray& reply) {
  return readingOf(ownLines(reply), protocol::readConfigurationReply(reply));
}

ConfigurationReading heldReading(const ConfigurationCheck& check) {
  // Without a reply there are no lines to judge, so the reading keeps its defaults instead of
  // becoming Unreadable.
  if (check.outcome == ConfigurationCheck::Outcome::NoReply) return {};
  return readingOf(check.held, protocol::readConfigurationLines(
                                   QStringList(check.held.begin(), check.held.end())));
}

ClockCheck clockCheck(const QByteArray& reply, const QDateTime& pcWhenRead) {
  const auto read = protocol::readClockReply(QByteArrayView(reply));
  if (!read) return {ClockCheck::Outcome::NotAClock, 0};
  const protocol::TransmitterClock& transmitter = read.value();
  // The PC's whole second, as the transmitter's clock counts whole seconds.
  const QDateTime pcSecond(pcWhenRead.date(), pcWhenRead.time().addMSecs(-pcWhenRead.time().msec()),
                           QTimeZone::utc());
  // UTC serves only as a scale without clock changes, on which each day has 24 hours. With the PC
  // at 23:59:59 and the transmitter at 00:00:01, the time is placed on the next day, 2000 ms
  // ahead, and the check says 2.
  const clock::PlacedTime placed = clock::placeTimeOfDay(transmitter.secondOfDay(), pcSecond);
  ClockCheck check{ClockCheck::Outcome::Compared,
                   static_cast<int>(placed.aheadMs / kMsPerSecond)};
  // Judged against the placed date, not the PC's: when the transmitter is already past midnight,
  // the next day's number is the right one.
  check.dayOff = clock::dayOff(transmitter.day, placed.date);
  return check;
}

QDateTime pcClockWhenRead(std::chrono::steady_clock::time_point queryLeft,
                          std::chrono::microseconds byteTime,
                          std::chrono::steady_clock::time_point steadyNow,
                          const QDateTime& wallNow) {
  // A query that left 40 ms ago with a byte time of 1 ms was read 39 ms before wallNow.
  return protocol::wallTimeOfArrival(queryLeft + byteTime, steadyNow, wallNow);
}

}  // namespace tamrelo::session
