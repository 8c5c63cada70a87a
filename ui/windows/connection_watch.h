#pragma once

#include "connection_line.h"
#include "link/serial_port_ng.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>

class QLabel;
class QTimer;
class QWidget;

namespace tamrelo::ui {

// Makes Label13, the main window's connection line, in the free strip at its bottom left.
QLabel* makeConnectionLabel(QWidget* clientArea);

// Keeps the connection line up to date and the port open when it should be: listens to
// the serial component's state, reopens the same port name once a second while it
// should be open but is not (never while the port dialog has it closed), and lets the
// window's senders through only while the port is open. Shows, never asks: no box.
class ConnectionWatch : public QObject {
  Q_OBJECT

 public:
  using WallClock = std::function<QDateTime()>;

  static constexpr std::chrono::milliseconds kReopenInterval{1000};

  // Takes over the component's OnStateEvent.
  ConnectionWatch(link::TSerialPortNG* port, QLabel* label, WallClock wallClock,
                  QObject* parent = nullptr);
  ~ConnectionWatch() override;

  // True when the port is open; otherwise the line says "Nicht gesendet" and the
  // caller sends nothing, now or later.
  bool openForSending();
  // Sends `frame` when the port is open; otherwise the line says "Nicht gesendet" and
  // nothing is sent, now or later. True when sent.
  bool send(const QByteArray& frame);
  // Sets RequestMode to `mode` and sends the query, under the same rule as send().
  bool sendQuery(std::int32_t mode, const QByteArray& frame);
  // A polling tick's query: silently skipped while the port is not open, and while a
  // main-window query waits for its reply (that reply must reach its fields).
  void poll(std::int32_t mode, const QByteArray& frame);
  // The reply handler has routed a cluster.
  void replyRouted();

  // The whole line, with the port name unshortened.
  QString text() const;
  bool reopening() const;

 private:
  void onState(const link::PortState& state);
  void reopen();
  void refresh();

  QPointer<link::TSerialPortNG> port_;  // the window may delete it before us
  QPointer<QLabel> label_;
  WallClock wallClock_;
  ConnectionLine line_;
  QTimer* reopenTimer_;
  QTimer* deadlineTimer_;
  bool reopening_ = false;
};

}  // namespace tamrelo::ui
