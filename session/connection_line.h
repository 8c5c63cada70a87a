#pragma once

#include "link/serial_port_ng.h"

#include <QString>
#include <QTime>

#include <optional>

namespace tamrelo::session {

// What the main window's connection line says after "no permission" on this platform:
// on Linux it names the group that grants access to serial devices.
QString noPermissionText();

// The connection line's state: fed with the serial component's port events, the
// queries that went unanswered, the replies routed and the sends refused; gives the
// line's text. No widgets and no clock of its own, so every rule can be tried alone.
class ConnectionLine {
 public:
  // The line in three parts, so that a long port name can be shortened alone.
  struct Text {
    QString before;
    QString port;
    QString after;
    // A sentence without a port name: narrowed, not shortened, where it is too wide.
    bool narrowToFit = false;
    QString whole() const { return before + port + after; }
    bool operator==(const Text&) const = default;
  };

  // `noPermission` follows the port name when access is denied (": kein Zugriff").
  explicit ConnectionLine(QString noPermission = noPermissionText());

  // A state reported by the serial component for the port named `port` (as the user
  // gave it). `retry`: the open was tried by the reopen timer, not by the user.
  void portState(const link::PortState& state, const QString& port, bool retry = false);
  // A send button was pressed while the port was not open: nothing was sent.
  void sendRefused(const QString& port);
  // A frame did not leave on the open port: the write failed or timed out.
  void sendFailed(const QString& port, const QString& reason);
  // The program read back what it had sent and says what it found. Shown until the
  // port's state changes or the user sends something.
  void verdict(const QString& text);
  void userSent();
  // A query reached its deadline without a reply. Said until the next reply, or until
  // the port's state changes.
  void queryUnanswered();
  // A reply was routed; `wallClock` is the local time of day it came.
  void replyRouted(QTime wallClock);

  Text text() const;
  // The port should be open but is not: try again.
  bool wantsReopen() const;

 private:
  Text portText() const;

  QString noPermission_;
  std::optional<link::PortState> state_;
  QString port_;
  std::optional<Text> notice_;
  bool noticeEndsWithReply_ = false;
  std::optional<QString> verdict_;
  std::optional<QTime> lastReply_;
  bool unanswered_ = false;
};

}  // namespace tamrelo::session
