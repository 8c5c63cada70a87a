/*
 * Puts the two read-back checks into words and matches a check to the request it answers. Both
 * `answers` methods share one token lookup, and each stream operator picks its wording by the
 * check's outcome. The checks arrive already compared, so the text relies on `differing`, `dayOff`
 * and `aheadSeconds` as they stand.
 */
#include "results.h"

#include <QDebug>
#include <QDebugStateSaver>

#include <algorithm>

namespace tamrelo::session {
namespace {

const char* fieldName(ConfigurationField field) {
  switch (field) {
    case ConfigurationField::StartDay:
      return "start day";
    case ConfigurationField::StartHour:
      return "start hour";
    case ConfigurationField::StartMinute:
      return "start minute";
    case ConfigurationField::StartSecond:
      return "start second";
    case ConfigurationField::Identifier:
      return "identifier";
    case ConfigurationField::FoxCount:
      return "number of transmitters";
    case ConfigurationField::TransmitTime:
      return "transmit time";
    case ConfigurationField::Runs:
      return "runs";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // when a new field has no name.
  return "?";
}

// A token that tests false matches nothing; otherwise an empty request could equal a check's
// default token.
bool among(RequestToken request, RequestToken token, const std::vector<RequestToken>& also) {
  return request && (token == request || std::find(also.begin(), also.end(), request) != also.end());
}

}  // namespace

bool ConfigurationCheck::answers(RequestToken request) const {
  return among(request, token, alsoAnswers);
}

bool ClockCheck::answers(RequestToken request) const { return among(request, token, alsoAnswers); }

QDebug operator<<(QDebug debug, const ConfigurationCheck& check) {
  const QDebugStateSaver saver(debug);
  // Without noquote, QDebug would add its own quotes to the held text inside those written below.
  debug.nospace().noquote();
  if (check.outcome == ConfigurationCheck::Outcome::NoReply) {
    debug << "configuration not confirmed: no reply";
  } else if (check.confirmed()) {
    debug << "configuration holds what was sent";
  } else {
    debug << "configuration differs:";
    const char* separator = " ";
    for (const ConfigurationField field : check.differing) {
      // The enumerator's value indexes both arrays, so its order must stay the frame's order. Two
      // differences read: start hour "7" instead of 8; runs "" instead of 3, the empty quotes
      // being a missing line.
      const auto i = static_cast<std::size_t>(field);
      debug << separator << fieldName(field) << " \"" << check.held.at(i) << "\" instead of "
            << check.sent.at(i);
      separator = "; ";
    }
  }
  return debug;
}

QDebug operator<<(QDebug debug, const ClockCheck& check) {
  const QDebugStateSaver saver(debug);
  debug.nospace();
  switch (check.outcome) {
    case ClockCheck::Outcome::Compared:
      // A wrong day does not replace the comparison of seconds, which follows after the comma and
      // can still be 0.
      if (check.dayOff) {
        debug << "clock reads day " << check.dayOff->dayRead << " on the PC's "
              << check.dayOff->dueDate.toString(Qt::ISODate) << ", ";
      }
      if (check.aheadSeconds == 0) {
        debug << "clock reads the PC's second";
      } else if (check.aheadSeconds > 0) {
        debug << "clock " << check.aheadSeconds << " s ahead of the PC's";
      } else {
        debug << "clock " << -check.aheadSeconds << " s behind the PC's";
      }
      break;
    case ClockCheck::Outcome::NotAClock:
      debug << "clock not confirmed: the reply is not a clock";
      break;
    case ClockCheck::Outcome::NoReply:
      debug << "clock not confirmed: no reply";
      break;
  }
  return debug;
}

}  // namespace tamrelo::session
