#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <cstdint>
#include <functional>

class QTimer;

namespace tamrelo::link {
class TSerialPortNG;
}

namespace tamrelo::ui {

// Sends the clock-set frame when the PC clock reaches its next whole second, less the
// frame's time on the line (planClockSet), so that the transmitter starts its second
// together with the PC's. At most one set waits. A set waits for the port it was
// planned on: once that port has been closed (the port dialog, the end of the program,
// a hang-up) the set is dropped and nothing goes out, even if the port has been opened
// again since.
class ClockSetScheduler : public QObject {
  Q_OBJECT

 public:
  using Clock = std::function<QDateTime()>;  // local date and time

  ClockSetScheduler(link::TSerialPortNG* port, Clock clock, QObject* parent);

  // Plans a set from the PC clock now; does nothing while one waits. On a closed port
  // `frameNow` is sent at once instead, so that the send is refused and reported the
  // way every send on a closed port is.
  void request(const QByteArray& frameNow);

  bool waiting() const;

 private:
  void sendDue();

  link::TSerialPortNG* port_;
  Clock clock_;
  QTimer* timer_;
  QByteArray frame_;  // complete from the moment it is planned
  std::uint64_t opening_ = 0;
};

}  // namespace tamrelo::ui
