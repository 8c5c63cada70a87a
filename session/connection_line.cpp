#include "connection_line.h"

#include <QCoreApplication>

#include <utility>

namespace tamrelo::session {
namespace {

using Code = link::ProcessError::Code;
using Kind = link::PortState::Kind;

QString noReplyText() {
  return QCoreApplication::translate("ConnectionLine", "Keine Antwort vom Fuchs");
}

}  // namespace

ConnectionLine::ConnectionLine(QString noPermission) : noPermission_(std::move(noPermission)) {}

void ConnectionLine::portState(const link::PortState& state, const QString& port, bool retry) {
  // While waiting for a device that went away, its absence is no news.
  if (retry && state.kind == Kind::OpenFailed && state.code == Code::NotFound && state_ &&
      state_->kind == Kind::HungUp) {
    return;
  }
  const Text before = portText();
  state_ = state;
  port_ = port;
  unanswered_ = false;
  verdict_.reset();
  if (state.kind == Kind::Opened) lastReply_.reset();
  // A refused send stays on the line until the port's state says something new.
  if (state.kind == Kind::Opened || portText() != before) notice_.reset();
}

void ConnectionLine::sendRefused(const QString& port) {
  notice_ = Text{QCoreApplication::translate("ConnectionLine", "Nicht gesendet: "), port,
                 QCoreApplication::translate("ConnectionLine", " ist nicht offen")};
  noticeEndsWithReply_ = false;
}

void ConnectionLine::sendFailed(const QString& port, const QString& reason) {
  notice_ = Text{QCoreApplication::translate("ConnectionLine", "Nicht gesendet: "), port,
                 QStringLiteral(" – ") + reason};
  // The port stays open: the next reply shows that the line works again.
  noticeEndsWithReply_ = true;
}

void ConnectionLine::verdict(const QString& text) { verdict_ = text; }

void ConnectionLine::userSent() { verdict_.reset(); }

void ConnectionLine::queryUnanswered() { unanswered_ = true; }

void ConnectionLine::replyRouted(QTime wallClock) {
  unanswered_ = false;
  lastReply_ = wallClock;
  if (noticeEndsWithReply_) notice_.reset();
}

bool ConnectionLine::wantsReopen() const {
  return state_ && (state_->kind == Kind::OpenFailed || state_->kind == Kind::HungUp);
}

ConnectionLine::Text ConnectionLine::text() const {
  if (notice_) return *notice_;
  if (verdict_) return Text{*verdict_, {}, {}, /*narrowToFit=*/true};
  if (state_ && state_->kind == Kind::Opened && unanswered_) {
    return Text{noReplyText(), {}, {}};
  }
  return portText();
}

ConnectionLine::Text ConnectionLine::portText() const {
  if (!state_) return {};
  const auto line = [this](const QString& after) { return Text{{}, port_, after}; };
  switch (state_->kind) {
    case Kind::Opened:
      if (!lastReply_) return line(QCoreApplication::translate("ConnectionLine", " offen"));
      return line(QCoreApplication::translate("ConnectionLine", " offen – Antwort %1")
                      .arg(lastReply_->toString(QStringLiteral("HH:mm:ss"))));
    case Kind::HungUp:
      return line(QCoreApplication::translate("ConnectionLine", " getrennt – warte auf das Gerät"));
    case Kind::Closed:
      return line(QCoreApplication::translate("ConnectionLine", " geschlossen"));
    case Kind::OpenFailed:
      break;
  }
  switch (state_->code) {
    case Code::NotFound:
      return line(QCoreApplication::translate("ConnectionLine", " nicht gefunden"));
    case Code::PermissionDenied:
      return line(noPermission_);
    case Code::InUse:
      return line(QCoreApplication::translate("ConnectionLine",
                                              " wird von einem anderen Programm benutzt"));
    case Code::NotASerialDevice:
      return line(
          QCoreApplication::translate("ConnectionLine", " ist keine serielle Schnittstelle"));
    default:
      return line(QCoreApplication::translate("ConnectionLine", " lässt sich nicht öffnen: %1")
                      .arg(state_->message));
  }
}

}  // namespace tamrelo::session
