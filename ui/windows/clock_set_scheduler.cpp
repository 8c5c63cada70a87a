#include "clock_set_scheduler.h"

#include "link/serial_port_ng.h"
#include "protocol/clock_set_timing.h"
#include "protocol/frames.h"

#include <QTimer>

#include <chrono>
#include <utility>

namespace tamrelo::ui {

ClockSetScheduler::ClockSetScheduler(link::TSerialPortNG* port, Clock clock, QObject* parent)
    : QObject(parent), port_(port), clock_(std::move(clock)), timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("ClockSetScheduler"));
  timer_->setSingleShot(true);
  // A coarse timer may fire 5 % of the wait late: up to 50 ms behind the PC's second.
  timer_->setTimerType(Qt::PreciseTimer);
  connect(timer_, &QTimer::timeout, this, [this] { sendDue(); });
}

bool ClockSetScheduler::waiting() const {
  return timer_->isActive() && port_->Active() && port_->OpenCount() == opening_;
}

void ClockSetScheduler::request(const QByteArray& frameNow) {
  if (waiting()) return;
  timer_->stop();  // a set left from a port that has closed since
  if (!port_->Active()) {
    port_->SendString(frameNow);
    return;
  }
  const protocol::ClockSetTiming plan =
      protocol::planClockSet(clock_(), port_->BaudRate(), protocol::kClockSetFrameBytes);
  const protocol::PcClock& t = plan.clock;
  const auto frame = protocol::buildClockSetFrame({QString::number(t.day), QString::number(t.hour),
                                                   QString::number(t.minute),
                                                   QString::number(t.second)});
  // A calendar date and time of day always fit into the frame's bytes.
  if (!frame) return;
  frame_ = frame.value();
  opening_ = port_->OpenCount();
  const auto delay = std::chrono::round<std::chrono::milliseconds>(plan.delay);
  timer_->start(delay);
}

void ClockSetScheduler::sendDue() {
  const QByteArray frame = std::exchange(frame_, {});
  if (!port_->Active() || port_->OpenCount() != opening_) return;
  port_->SendString(frame);
}

}  // namespace tamrelo::ui
