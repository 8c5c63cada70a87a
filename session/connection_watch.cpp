/*
 * Passes what happens in a session on to the ConnectionLine and emits changed() after it, so that
 * windows can read state() anew. The port's state events also start or stop the repeating reopen
 * timer, whose tick tries to open the port again.
 */
#include "connection_watch.h"

#include "link/serial_port_ng.h"

#include <QTimer>

namespace tamrelo::session {

ConnectionWatch::ConnectionWatch(link::TSerialPortNG* port, WallClock wallClock, QObject* parent)
    : QObject(parent),
      port_(port),
      wallClock_(std::move(wallClock)),
      reopenTimer_(new QTimer(this)) {
  reopenTimer_->setInterval(kReopenInterval);
  connect(reopenTimer_, &QTimer::timeout, this, [this] { reopen(); });
  connect(port, &link::TSerialPortNG::OnStateEvent, this, &ConnectionWatch::onState);
}

ConnectionWatch::~ConnectionWatch() = default;

void ConnectionWatch::sendRefused() {
  // The port's name is stored with the notice, which so keeps naming the port the frame was for
  // after a rename.
  line_.sendFailed({LineState::SendNotice::Why::PortNotOpen, port_->CommPort(), {}});
  refresh();
}

void ConnectionWatch::sendFailed(LineState::SendNotice::Why why, const QString& reason) {
  line_.sendFailed({why, port_->CommPort(), reason});
  refresh();
}

void ConnectionWatch::queryUnanswered() {
  line_.queryUnanswered();
  refresh();
}

void ConnectionWatch::checked(const LineState::Check& check) {
  line_.checked(check);
  refresh();
}

void ConnectionWatch::userSent() {
  line_.userSent();
  refresh();
}

void ConnectionWatch::noFoxFound() {
  line_.noFoxFound();
  refresh();
}

void ConnectionWatch::replyRouted() {
  line_.replyRouted(wallClock_().time());
  refresh();
}

bool ConnectionWatch::reopening() const { return reopenTimer_->isActive(); }

void ConnectionWatch::onState(const link::PortState& state) {
  line_.portState(state, port_->CommPort(), reopening_);
  // One timer, started once: a failed retry must not push the next one back.
  if (!line_.wantsReopen()) {
    reopenTimer_->stop();
  } else if (!reopenTimer_->isActive()) {
    reopenTimer_->start();
  }
  refresh();
}

void ConnectionWatch::reopen() {
  // Set only around the call: state events delivered while setActive() runs count as retries,
  // later ones do not.
  reopening_ = true;
  port_->setActive(true);
  reopening_ = false;
}

void ConnectionWatch::refresh() { emit changed(); }

}  // namespace tamrelo::session
