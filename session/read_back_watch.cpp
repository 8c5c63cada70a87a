#include "read_back_watch.h"

#include "read_back.h"
#include "protocol/request_mode.h"

#include <QTimer>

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
      storeTimer_(singleShot(this, [this] { hooks_.query(protocol::kConfigCheckReply); })),
      configurationDeadline_(singleShot(this, [this] { configurationDeadline(); })),
      clockCheckTimer_(singleShot(this,
                                  [this] {
                                    if (hooks_.polling()) {
                                      clockCheckWaitsForPoll_ = true;
                                      pollAskedSinceCheck_ = false;
                                      clockDeadline_->start(kReplyDeadline);
                                    } else {
                                      hooks_.query(protocol::kClockCheckReply);
                                    }
                                  })),
      clockDeadline_(singleShot(this, [this] {
        clockCheckWaitsForPoll_ = false;
        hooks_.verdict(clockUnconfirmed());
      })) {}

void ReadBackWatch::configurationSent(const QByteArray& frame) {
  sentConfiguration_ = frame;
  configurationTries_ = 0;
  configurationDeadline_->stop();
  storeTimer_->start(kStoreWait);
}

void ReadBackWatch::clockSetSent(std::chrono::microseconds lineTime) {
  clockDeadline_->stop();
  clockCheckWaitsForPoll_ = false;
  clockCheckTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(lineTime) +
                          kClockCheckIntoSecond);
}

void ReadBackWatch::querySent(std::int32_t mode) {
  if (mode == protocol::kConfigCheckReply) {
    ++configurationTries_;
    configurationDeadline_->start(kReplyDeadline);
  } else if (mode == protocol::kClockCheckReply) {
    clockDeadline_->start(kReplyDeadline);
  } else if (mode == protocol::kClockTestReply && clockCheckWaitsForPoll_) {
    pollAskedSinceCheck_ = true;
  }
}

void ReadBackWatch::configurationDeadline() {
  if (configurationTries_ < kConfigurationTries) {
    hooks_.query(protocol::kConfigCheckReply);
    return;
  }
  hooks_.verdict(configurationUnconfirmed());
}

bool ReadBackWatch::replyCame(std::int32_t mode, const protocol::ReplyBuffer& reply,
                              const QDate& pcDate, const protocol::PcClock& pcAtReply) {
  switch (mode) {
    case protocol::kConfigCheckReply:
      // A late reply after the last try has been given up fills no field either.
      if (configurationDeadline_->isActive()) {
        configurationDeadline_->stop();
        hooks_.verdict(configurationVerdict(sentConfiguration_, reply));
      }
      return true;
    case protocol::kClockCheckReply:
      if (clockDeadline_->isActive()) {
        clockDeadline_->stop();
        hooks_.verdict(clockVerdict(reply, pcDate, pcAtReply));
      }
      return true;
    case protocol::kClockTestReply:
      // Only a poll asked after the check's moment reads the clock as set.
      if (clockCheckWaitsForPoll_ && pollAskedSinceCheck_) {
        clockCheckWaitsForPoll_ = false;
        clockDeadline_->stop();
        hooks_.verdict(clockVerdict(reply, pcDate, pcAtReply));
      }
      return false;
    default:
      return false;
  }
}

void ReadBackWatch::forget() {
  for (QTimer* timer : {storeTimer_, configurationDeadline_, clockCheckTimer_, clockDeadline_}) {
    timer->stop();
  }
  clockCheckWaitsForPoll_ = false;
}

}  // namespace tamrelo::session
