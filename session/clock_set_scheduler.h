#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QTimer;

namespace tamrelo::link {
class TSerialPortNG;
}

namespace tamrelo::session {

// Plans the clock-set frame for the PC clock's next whole second, less the frame's time
// on the line (planClockSet), so that the transmitter starts its second together with
// the PC's, and says when it is due. When its timer fires it reads the PC clock again:
// early, it waits for the rest; too late for its second, it plans again
// (clockSetAtFiring). At most one set waits. A set belongs to the port it was planned
// on: once that port has been closed (the port dialog, the end of the program, a
// hang-up) the set is dropped and nothing goes out, even if the port is open again.
class ClockSetScheduler : public QObject {
  Q_OBJECT

 public:
  using WallClock = std::function<QDateTime()>;  // local date and time
  using SteadyTime = std::chrono::steady_clock::time_point;

  ClockSetScheduler(link::TSerialPortNG* port, WallClock clock, QObject* parent);

  // Plans a set from the PC clock now; does nothing while one waits. The port is open.
  void request();
  bool waiting() const;
  // When the frame is to be written, on the steady clock; none when no set waits.
  std::optional<SteadyTime> dueAt() const;
  // How often the set that waits, or went last, was planned again for a later second.
  int replans() const { return replans_; }

 signals:
  // The frame's moment has come: it must go on the line now.
  void due(const QByteArray& frame);
  // A set was planned, planned again or dropped: dueAt() has changed.
  void planChanged();

 private:
  void plan();
  void fired();

  link::TSerialPortNG* port_;
  WallClock clock_;
  QTimer* timer_;
  QByteArray frame_;  // complete from the moment it is planned
  std::int64_t writeAtUs_ = 0;  // PC clock, microseconds since the epoch
  SteadyTime dueAt_{};
  std::uint64_t opening_ = 0;
  int replans_ = 0;
};

}  // namespace tamrelo::session
