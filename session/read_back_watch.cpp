/*
 * Follows configuration frames and clock sets with a read-back and emits what it found. Each kind
 * runs through its own steps, from a timer to a query that is queued and then asked, and the steps
 * advance only if the session reports when a query leaves and whether its reply came. A reply
 * counts only in the step that expects it, so one meant for an earlier frame is ignored. During
 * polling the clock check uses a poll's reply instead of a query of its own.
 */
#include "read_back_watch.h"

#include "read_back.h"
#include "session_log.h"
#include "protocol/request_mode.h"

#include <QTimer>

#include <utility>

namespace tamrelo::session {
namespace {

QTimer* singleShot(QObject* parent, std::function<void()> fire) {
  auto* timer = new QTimer(parent);
  timer->setSingleShot(true);
  timer->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer, &QTimer::timeout, parent, std::move(fire));
  return timer;
}

}  // namespace

ReadBackWatch::ReadBackWatch(Hooks hooks, QObject* parent)
    : QObject(parent),
      hooks_(std::move(hooks)),
      storeTimer_(singleShot(this, [this] { askConfiguration(); })),
      clockCheckTimer_(singleShot(this, [this] { clockCheckDue(); })) {}

namespace {

// The newest token is the check's own; those before it it answers as well.
template <typename Check>
void carry(Check& check, std::vector<protocol::RequestToken> tokens) {
  // Tokens 3, 4 and 5 give token 5 and alsoAnswers 3 and 4; with none the check keeps its
  // defaults.
  if (tokens.empty()) return;
  check.token = tokens.back();
  tokens.pop_back();
  check.alsoAnswers = std::move(tokens);
}

}  // namespace

void ReadBackWatch::configurationSent(const QByteArray& frame, protocol::RequestToken token) {
  // Only a queued query is withdrawn. One already asked runs on, but the step set below makes its
  // outcome count for nothing.
  if (configuration_ == ConfigurationStep::Queued) {
    qCDebug(lcSession) << "configuration read-back of the earlier frame dropped";
    hooks_.drop(protocol::kConfigCheckReply);
  }
  // A frame not read back yet is overwritten: this one's read-back answers it as well.
  if (configuration_ == ConfigurationStep::Idle) configurationTokens_.clear();
  configurationTokens_.push_back(token);
  sentConfiguration_ = frame;
  configurationTries_ = 0;
  configuration_ = ConfigurationStep::Storing;
  // Restarts a running wait, so the time counts from the newest frame.
  storeTimer_->start(kStoreWaitMs);
}

void ReadBackWatch::askConfiguration() {
  configuration_ = ConfigurationStep::Queued;
  hooks_.query(protocol::kConfigCheckReply);
}

void ReadBackWatch::clockSetSent(std::chrono::microseconds lineTime,
                                 const std::vector<protocol::RequestToken>& tokens) {
  if (clock_ == ClockStep::Idle) clockTokens_.clear();
  clockTokens_.insert(clockTokens_.end(), tokens.begin(), tokens.end());
  clock_ = ClockStep::WaitsForMoment;
  // Rounded up so that the line time is never cut short: 5200 us counts as 6 ms, and the way into
  // the second is added to that.
  clockCheckTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(lineTime) +
                          kClockCheckIntoSecondMs);
}

void ReadBackWatch::clockCheckDue() {
  if (!hooks_.polling()) {
    askClock("due");
    return;
  }
  clock_ = ClockStep::WaitsForPoll;
  qCDebug(lcSession) << "clock check due: takes the next poll's reply";
}

void ReadBackWatch::askClock(const char* why) {
  clock_ = ClockStep::Queued;
  qCDebug(lcSession) << "clock check asks by itself:" << why;
  hooks_.query(protocol::kClockCheckReply);
}

void ReadBackWatch::querySent(const QueryInFlight::Query& query) {
  switch (query.mode) {
    case protocol::kConfigCheckReply:
      // A query queued for an earlier frame is not this frame's read-back.
      if (configuration_ == ConfigurationStep::Queued) {
        configuration_ = ConfigurationStep::Asked;
        // Counted when the query leaves, not when it is queued, so one dropped from the queue uses
        // up no try.
        ++configurationTries_;
      }
      return;
    case protocol::kClockCheckReply:
      if (clock_ == ClockStep::Queued) clock_ = ClockStep::Asked;
      return;
    case protocol::kClockTestReply:
      // Only a poll asked after the check's moment reads the clock as set.
      if (clock_ == ClockStep::WaitsForPoll) clock_ = ClockStep::PollAsked;
      return;
    default:
      return;
  }
}

// Returns true for the read-backs' own queries, even when the reply is ignored, and false for a
// poll, whose reply also belongs to the clock test.
bool ReadBackWatch::replyCame(const QueryInFlight::Query& query, const QByteArray& reply,
                              const QDateTime& pcWhenRead) {
  switch (query.mode) {
    case protocol::kConfigCheckReply:
      if (configuration_ == ConfigurationStep::Asked) {
        // Idle before the signal goes out, so that a slot which sends a new frame does not have
        // its new step overwritten.
        configuration_ = ConfigurationStep::Idle;
        say(configurationCheck(sentConfiguration_, reply));
      }
      return true;
    case protocol::kClockCheckReply:
      if (clock_ == ClockStep::Asked) {
        clock_ = ClockStep::Idle;
        say(clockCheck(reply, pcWhenRead));
      }
      return true;
    case protocol::kClockTestReply:
      if (clock_ == ClockStep::PollAsked) {
        clock_ = ClockStep::Idle;
        say(clockCheck(reply, pcWhenRead));
      }
      return false;
    default:
      return false;
  }
}

void ReadBackWatch::queryUnanswered(const QueryInFlight::Query& query) {
  switch (query.mode) {
    case protocol::kConfigCheckReply:
      if (configuration_ != ConfigurationStep::Asked) return;
      // The count includes the query that just failed: with a limit of 2, the first miss asks
      // again and the second reports no reply.
      if (configurationTries_ < kConfigurationTries) {
        qCDebug(lcSession) << "configuration read-back asks once more";
        askConfiguration();
        return;
      }
      configuration_ = ConfigurationStep::Idle;
      say(configurationUnanswered(sentConfiguration_));
      return;
    case protocol::kClockCheckReply:
      if (clock_ != ClockStep::Asked) return;
      clock_ = ClockStep::Idle;
      say(ClockCheck{ClockCheck::Outcome::NoReply, 0});
      return;
    case protocol::kClockTestReply:
      // A silent poll is not yet a result: the check asks for itself, and only that query's
      // silence is reported.
      if (clock_ == ClockStep::PollAsked) askClock("the poll had no reply");
      return;
    default:
      return;
  }
}

void ReadBackWatch::pollingStopped() {
  // A poll already asked still brings its reply, or its deadline.
  if (clock_ == ClockStep::WaitsForPoll) askClock("the polling stopped");
}

void ReadBackWatch::say(ConfigurationCheck check) {
  // Emptied before the signal, so that the token of a frame sent from a slot is not mixed with
  // these.
  carry(check, std::exchange(configurationTokens_, {}));
  qCDebug(lcSession) << "read-back:" << check;
  emit configurationChecked(check);
}

void ReadBackWatch::say(ClockCheck check) {
  carry(check, std::exchange(clockTokens_, {}));
  qCDebug(lcSession) << "read-back:" << check;
  emit clockChecked(check);
}

// Ends both checks without a signal, so their tokens get no answer from here. A reply that still
// comes finds the step Idle and is ignored.
void ReadBackWatch::forget() {
  storeTimer_->stop();
  clockCheckTimer_->stop();
  configuration_ = ConfigurationStep::Idle;
  clock_ = ClockStep::Idle;
  configurationTokens_.clear();
  clockTokens_.clear();
}

}  // namespace tamrelo::session
