#pragma once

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
// (Session::configurationChecked, clockChecked, measurementChanged); the sentence a user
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

  // The transmitter holds what was sent.
  bool confirmed() const { return outcome == Outcome::Compared && differing.empty(); }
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
  // both read at the moment the transmitter read its clock. Compared only.
  int aheadSeconds = 0;

  // The transmitter's clock reads the PC's second.
  bool confirmed() const { return outcome == Outcome::Compared && aheadSeconds == 0; }
  bool operator==(const ClockCheck&) const = default;
};

// The clock test's measurement of the transmitter's clock against the PC's, from its
// polls' replies.
struct Measurement {
  enum class State {
    NoReplyYet,  // no poll's reply since the polling started, a set, or a port change
    Measuring,   // replies came, the offset is not yet bracketed within 10 ms
    Measured,    // the offset, and from a minute of measurement on the rate
  };
  State state = State::NoReplyYet;
  double offsetMs = 0;             // the transmitter's clock minus the PC's
  double offsetUncertaintyMs = 0;  // the offset lies within ± this much
  // How many seconds a day the transmitter's clock gains (negative: loses), and within
  // ± how many it lies; none before a minute of measurement.
  std::optional<double> rateSecondsPerDay;
  double rateUncertaintySecondsPerDay = 0;

  bool operator==(const Measurement&) const = default;
};

// A driver's clock query (Session::readClock), answered or not. Enough to bound the
// transmitter's clock against the PC's (ClockOffsetEstimator::Sample).
struct ClockReading {
  enum class Outcome {
    Read,       // the transmitter answered with a clock
    NotAClock,  // it answered with something else
    NoReply,    // no reply by the deadline, or the port closed first
  };
  Outcome outcome = Outcome::NoReply;
  int day = 0;          // of the month, as the transmitter reads it; Read only
  int secondOfDay = 0;  // Read only
  // When the query began to leave and when the reply's first byte arrived (Read and
  // NotAClock; queryLeft also for NoReply once the query had left).
  std::chrono::steady_clock::time_point queryLeft{};
  std::chrono::steady_clock::time_point replyBegan{};
  // The PC's local date and time as the query's byte arrived, when the transmitter
  // read its clock (Read and NotAClock).
  QDateTime pcWhenRead;

  bool operator==(const ClockReading&) const = default;
};

// A driver's configuration query (Session::readConfiguration), answered or not.
struct ConfigurationReading {
  enum class Outcome {
    Read,     // the transmitter answered (its lines may still be no numbers)
    NoReply,  // no reply by the deadline, or the port closed first
  };
  Outcome outcome = Outcome::NoReply;
  // The lines of the reply as they came (a missing line is empty), in frame order.
  std::array<QString, kConfigurationFields> lines;
  // Each line's value; none where the line is not integer text.
  std::array<std::optional<int>, kConfigurationFields> values;

  bool operator==(const ConfigurationReading&) const = default;
};

// For the log and for test messages.
QDebug operator<<(QDebug debug, const ConfigurationCheck& check);
QDebug operator<<(QDebug debug, const ClockCheck& check);
QDebug operator<<(QDebug debug, const Measurement& measurement);

}  // namespace tamrelo::session

Q_DECLARE_METATYPE(tamrelo::session::ConfigurationCheck)
Q_DECLARE_METATYPE(tamrelo::session::ClockCheck)
Q_DECLARE_METATYPE(tamrelo::session::Measurement)
Q_DECLARE_METATYPE(tamrelo::session::ClockReading)
Q_DECLARE_METATYPE(tamrelo::session::ConfigurationReading)
