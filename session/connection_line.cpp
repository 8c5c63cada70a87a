#include "connection_line.h"

#include <utility>

namespace tamrelo::session {
namespace {

using Code = link::ProcessError::Code;
using Kind = link::PortState::Kind;

const QString kNoReplyText = QStringLiteral("Keine Antwort vom Fuchs");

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
  replies_.forget();
  verdict_.reset();
  if (state.kind == Kind::Opened) lastReply_.reset();
  // A refused send stays on the line until the port's state says something new.
  if (state.kind == Kind::Opened || portText() != before) notice_.reset();
}

void ConnectionLine::sendRefused(const QString& port) {
  notice_ = Text{QStringLiteral("Nicht gesendet: "), port, QStringLiteral(" ist nicht offen")};
  noticeEndsWithReply_ = false;
}

void ConnectionLine::sendFailed(const QString& port, const QString& reason) {
  notice_ = Text{QStringLiteral("Nicht gesendet: "), port, QStringLiteral(" – ") + reason};
  // The port stays open: the next reply shows that the line works again.
  noticeEndsWithReply_ = true;
}

void ConnectionLine::verdict(const QString& text) { verdict_ = text; }

void ConnectionLine::userSent() { verdict_.reset(); }

void ConnectionLine::querySent(std::int32_t mode, TimePoint at) { replies_.querySent(mode, at); }

void ConnectionLine::replyRouted(QTime wallClock) {
  replies_.replyRouted();
  lastReply_ = wallClock;
  if (noticeEndsWithReply_) notice_.reset();
}

bool ConnectionLine::wantsReopen() const {
  return state_ && (state_->kind == Kind::OpenFailed || state_->kind == Kind::HungUp);
}

ConnectionLine::Text ConnectionLine::text(TimePoint now) const {
  if (notice_) return *notice_;
  if (verdict_) return Text{*verdict_, {}, {}, /*narrowToFit=*/true};
  if (state_ && state_->kind == Kind::Opened && replies_.unanswered(now)) {
    return Text{kNoReplyText, {}, {}};
  }
  return portText();
}

ConnectionLine::Text ConnectionLine::portText() const {
  if (!state_) return {};
  const auto line = [this](const QString& after) { return Text{{}, port_, after}; };
  switch (state_->kind) {
    case Kind::Opened:
      if (!lastReply_) return line(QStringLiteral(" offen"));
      return line(QStringLiteral(" offen – Antwort ") +
                  lastReply_->toString(QStringLiteral("HH:mm:ss")));
    case Kind::HungUp:
      return line(QStringLiteral(" getrennt – warte auf das Gerät"));
    case Kind::Closed:
      return line(QStringLiteral(" geschlossen"));
    case Kind::OpenFailed:
      break;
  }
  switch (state_->code) {
    case Code::NotFound:
      return line(QStringLiteral(" nicht gefunden"));
    case Code::PermissionDenied:
      return line(noPermission_);
    case Code::InUse:
      return line(QStringLiteral(" wird von einem anderen Programm benutzt"));
    case Code::NotASerialDevice:
      return line(QStringLiteral(" ist keine serielle Schnittstelle"));
    default:
      return line(QStringLiteral(" lässt sich nicht öffnen: ") + state_->message);
  }
}

}  // namespace tamrelo::session
