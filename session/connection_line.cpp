#include "connection_line.h"

#include <tuple>

namespace tamrelo::session {
namespace {

using Code = link::ProcessError::Code;
using Kind = link::PortState::Kind;
using Port = LineState::Port;

Port portOf(const link::PortState& state) {
  switch (state.kind) {
    case Kind::Opened:
      return Port::Open;
    case Kind::HungUp:
      return Port::HungUp;
    case Kind::Closed:
      return Port::Closed;
    case Kind::OpenFailed:
      break;
  }
  switch (state.code) {
    case Code::NotFound:
      return Port::NotFound;
    case Code::PermissionDenied:
      return Port::NoPermission;
    case Code::InUse:
      return Port::InUse;
    case Code::NotASerialDevice:
      return Port::NotASerialDevice;
    default:
      return Port::OpenFailed;
  }
}

// What the line says of the port: a notice stays while this stays the same.
auto portSaid(const LineState& state) {
  return std::tie(state.port, state.portName, state.reason);
}

}  // namespace

void ConnectionLine::portState(const link::PortState& state, const QString& port, bool retry) {
  const Port now = portOf(state);
  // While waiting for a device that went away, its absence is no news.
  if (retry && now == Port::NotFound && state_.port == Port::HungUp) return;
  const LineState before = state_;
  state_.port = now;
  state_.portName = port;
  state_.reason = now == Port::OpenFailed ? state.message : QString();
  state_.unanswered = false;
  state_.check.reset();
  if (now == Port::Open) state_.lastReply.reset();
  // A refused send stays on the line until the port's state says something new.
  if (now == Port::Open || portSaid(state_) != portSaid(before)) state_.notice.reset();
  // The port opened after the search is what the line names beside it; its next news
  // replaces both.
  if (before.port != Port::NotReported && portSaid(state_) != portSaid(before)) {
    state_.noFoxFound = false;
  }
}

void ConnectionLine::sendFailed(const LineState::SendNotice& notice) { state_.notice = notice; }

void ConnectionLine::checked(const LineState::Check& check) { state_.check = check; }

void ConnectionLine::userSent() {
  state_.check.reset();
  state_.noFoxFound = false;
}

void ConnectionLine::queryUnanswered() { state_.unanswered = true; }

void ConnectionLine::noFoxFound() { state_.noFoxFound = true; }

void ConnectionLine::replyRouted(QTime wallClock) {
  state_.unanswered = false;
  state_.lastReply = wallClock;
  // A frame that did not leave on the open port: the reply shows the line works again.
  if (state_.notice && state_.notice->why != LineState::SendNotice::Why::PortNotOpen) {
    state_.notice.reset();
  }
}

bool ConnectionLine::wantsReopen() const {
  switch (state_.port) {
    case Port::NotReported:
    case Port::Open:
    case Port::Closed:
      return false;
    default:
      return true;
  }
}

}  // namespace tamrelo::session
