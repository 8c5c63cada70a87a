/*
 * Times one clock-set frame against the PC clock. request() notes which opening of the port the
 * set belongs to and calls plan(), which builds the frame, fixes its moment on both the wall clock
 * and the steady clock and starts a single-shot timer. When the timer fires, the wall clock
 * decides whether to wait, plan again or hand the frame out through due().
 */
#include "clock_set_scheduler.h"

#include "clock/clock_pair.h"
#include "session_log.h"
#include "link/serial_port_ng.h"
#include "protocol/clock_set_timing.h"
#include "protocol/frames.h"

#include <QTimer>

#include <utility>

namespace tamrelo::session {

using clock::readClocksTogether;

namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

std::int64_t microsecondsSinceEpoch(const QDateTime& moment) {
  return moment.toMSecsSinceEpoch() * 1000;
}

}  // namespace

ClockSetScheduler::ClockSetScheduler(link::TSerialPortNG* port, WallClock clock, QObject* parent)
    : QObject(parent), port_(port), clock_(std::move(clock)), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("ClockSetScheduler"));
  timer_->setSingleShot(true);
  // A coarse timer may fire 5 % of the wait late: up to 50 ms behind the PC's second.
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, [this] { fired(); });
}

// The timer alone is not enough: it keeps running after the port closes, and OpenCount() tells a
// reopened port from the one the set was planned on.
bool ClockSetScheduler::waiting() const {
  return timer_->isActive() && port_->Active() && port_->OpenCount() == opening_;
}

std::optional<ClockSetScheduler::SteadyTime> ClockSetScheduler::dueAt() const {
  if (!waiting()) return std::nullopt;
  return dueAt_;
}

void ClockSetScheduler::request() {
  if (waiting() || !port_->Active()) return;
  opening_ = port_->OpenCount();
  replans_ = 0;
  plan();
}

void ClockSetScheduler::plan() {
  const auto [steadyNow, now] = readClocksTogether(clock_);
  const protocol::ClockSetTiming plan =
      protocol::planClockSet(now, port_->BaudRate(), protocol::kClockSetFrameBytes);
  const protocol::PcClock& t = plan.clock;
  // A calendar date and time of day always fit into the frame's bytes.
  const auto frame = protocol::buildClockSetFrame({QString::number(t.day), QString::number(t.hour),
                                                   QString::number(t.minute),
                                                   QString::number(t.second)});
  if (!frame) return;
  frame_ = frame.value();
  // With a target of 12:00:05.000 and 5000 us on the line, the write moment is 12:00:04.995.
  writeAtUs_ = microsecondsSinceEpoch(plan.target) - plan.lineTime.count();
  dueAt_ = steadyNow + plan.delay;
  // dueAt_ keeps the microseconds while the timer gets the nearest millisecond: 994600 us becomes
  // 995 ms.
  timer_->start(std::chrono::round<milliseconds>(plan.delay));
  qCDebug(lcSession).nospace() << "clock set planned for " << plan.target.time().toString(u"HH:mm:ss")
                               << ", due in " << plan.delay.count() << " us (replans: " << replans_
                               << ")";
  emit planChanged();
}

void ClockSetScheduler::fired() {
  if (!port_->Active() || port_->OpenCount() != opening_) {
    qCDebug(lcSession) << "clock set dropped: the port it was planned on has closed";
    frame_.clear();
    emit planChanged();
    return;
  }
  // Negative when the timer fired early. The wall clock is read afresh, so a step of the PC clock
  // during the wait counts as well.
  const microseconds lateBy{microsecondsSinceEpoch(clock_()) - writeAtUs_};
  const protocol::ClockSetFiring firing = protocol::clockSetAtFiring(lateBy, replans_);
  switch (firing.action) {
    case protocol::ClockSetFiring::Action::Wait:
      dueAt_ = std::chrono::steady_clock::now() + firing.wait;
      // Rounded up so that the timer does not fire before the rest has passed: 300 us becomes 1
      // ms, not 0.
      timer_->start(std::chrono::ceil<milliseconds>(firing.wait));
      return;
    case protocol::ClockSetFiring::Action::Replan:
      qCDebug(lcSession) << "clock set's timer fired" << lateBy.count()
                         << "us late: planned again for a later second";
      // Counted before plan(), whose log line and planChanged() already show the new number.
      ++replans_;
      plan();
      return;
    case protocol::ClockSetFiring::Action::Send:
      emit due(std::exchange(frame_, {}));
      return;
  }
}

}  // namespace tamrelo::session
