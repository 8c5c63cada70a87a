#pragma once

#include "clock/calendar.h"
#include "protocol/request_token.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <array>
#include <chrono>
#include <optional>
#include <vector>

class QDebug;

namespace tamrelo::session {

// What the session found out about the transmitter, as values. The session signals each
// (Session::configurationChecked, clockChecked, configurationRead); the sentence a user
// reads is written where it is shown (ui/texts), and a window that prepares several
// transmitters in a row can act on the values themselves.

// The eight values of a configuration, in the order of the configuration frame and of
// the transmitter's reply to "Konf. holen".
enum class ConfigurationField {
  StartDay,
  StartHour,
  StartMinute,
  StartSecond,
  Identifier,    // the transmitter's identifier, 1 to 5
  FoxCount,      // the number of transmitters in the hunt
  TransmitTime,  // seconds
  Runs,
};
inline constexpr int kConfigurationFields = 8;

using protocol::RequestToken;

// What the transmitter holds after a configuration frame, read back and compared with
// what was sent.
struct ConfigurationCheck {
  enum class Outcome {
    Compared,  // the transmitter answered the read-back
    NoReply,   // it did not, not even when asked once more
  };
  Outcome outcome = Outcome::NoReply;
  std::array<int, kConfigurationFields> sent{};  // the values of the frame sent
  // The lines of the transmitter's reply, as they came (a missing line is empty); all
  // empty without a reply.
  std::array<QString, kConfigurationFields> held;
  // The fields whose line is not the integer text of the value sent, in frame order.
  std::vector<ConfigurationField> differing;
  // The frame read back (Session::sendConfiguration's token), and the earlier frames
  // whose read-back this one is as well: a frame that leaves before the one before it
  // was read back overwrote it, so what the transmitter holds now answers both.
  RequestToken token{};
  std::vector<RequestToken> alsoAnswers{};

  // The transmitter holds what was sent.
  bool confirmed() const { return outcome == Outcome::Compared && differing.empty(); }
  bool answers(RequestToken request) const;
  bool operator==(const ConfigurationCheck&) const = default;
};

// The transmitter's clock after a clock set, read back and compared with the PC's.
struct ClockCheck {
  enum class Outcome {
    Compared,   // the transmitter answered with a clock
    NotAClock,  // it answered with something else
    NoReply,    // it did not answer
  };
  Outcome outcome = Outcome::NoReply;
  // The transmitter's clock minus the PC's, in whole seconds (positive: it is ahead),
  // both read at the moment the transmitter read its clock, its time of day placed on the
  // date nearest the PC's (across midnight within half a day). Compared only.
  int aheadSeconds = 0;
  // The clock set read back (Session::setClockFromPc's token), and the earlier sets and
  // requests it answers as well: requests while a set waits share it, and a set that
  // leaves before the one before it was read back sets the same PC clock again.
  RequestToken token{};
  std::vector<RequestToken> alsoAnswers{};
  // Compared only: the transmitter's day of the month, when it is not the one the PC's
  // calendar gives its moment.
  std::optional<clock::DayOff> dayOff{};

  // The transmitter's clock reads the PC's day and second.
  bool confirmed() const { return outcome == Outcome::Compared && aheadSeconds == 0 && !dayOff; }
  bool answers(RequestToken request) const;
  bool operator==(const ClockCheck&) const = default;
};

// A driver's configuration query (Session::readConfiguration), answered or not.
// Its reply is read from its own eight lines (protocol/reply_lines.h), never from the
// main window's wrapped buffer.
struct ConfigurationReading {
  enum class Outcome {
    Read,        // eight lines, each the integer text of a byte: every value is there
    Unreadable,  // an answer, but not that (noise ahead of it, a line missing or more)
    NoReply,     // no reply by the deadline, or the port closed first
  };
  Outcome outcome = Outcome::NoReply;
  // The lines of the reply as they came (a missing line is empty), in frame order.
  std::array<QString, kConfigurationFields> lines;
  // Each line's value; all there when Read, none otherwise.
  std::array<std::optional<int>, kConfigurationFields> values;
  // The query it answers (Session::readConfiguration's token).
  RequestToken token{};

  bool operator==(const ConfigurationReading&) const = default;
};

// For the log and for test messages.
QDebug operator<<(QDebug debug, const ConfigurationCheck& check);
QDebug operator<<(QDebug debug, const ClockCheck& check);

}  // namespace tamrelo::session

Q_DECLARE_METATYPE(tamrelo::session::ConfigurationCheck)
Q_DECLARE_METATYPE(tamrelo::session::ClockCheck)
Q_DECLARE_METATYPE(tamrelo::session::ConfigurationReading)
