#pragma once

#include "connection_line.h"
#include "link/serial_port_ng.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QTimer;

namespace tamrelo::session {

// Keeps the connection line's state up to date and the port open when it should be:
// listens to the serial component's state, and reopens the same port name once a second
// while it should be open but is not (never while the port dialog has it closed).
// Shows, never asks: the windows write its state as text, no box opens.
class ConnectionWatch : public QObject {
  Q_OBJECT

 public:
  using WallClock = std::function<QDateTime()>;

  static constexpr std::chrono::milliseconds kReopenInterval{1000};

  // Listens to the component's OnStateEvent.
  ConnectionWatch(link::TSerialPortNG* port, WallClock wallClock, QObject* parent = nullptr);
  ~ConnectionWatch() override;

  // A send while the port is not open: nothing was sent, now or later.
  void sendRefused();
  // A frame did not leave on the open port: why, and the system's words for it.
  void sendFailed(LineState::SendNotice::Why why, const QString& reason = {});
  // A query reached its deadline without a reply.
  void queryUnanswered();
  void checked(const LineState::Check& check);
  void userSent();
  // A search before the start found no transmitter.
  void noFoxFound();
  void replyRouted();

  const LineState& state() const { return line_.state(); }
  bool reopening() const;

 signals:
  void changed();

 private:
  void onState(const link::PortState& state);
  void reopen();
  void refresh();

  QPointer<link::TSerialPortNG> port_;  // the owner may delete it before us
  WallClock wallClock_;
  ConnectionLine line_;
  QTimer* reopenTimer_;
  bool reopening_ = false;
};

}  // namespace tamrelo::session
