#pragma once

#include "protocol/request_mode.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

namespace tamrelo::session {

// A frame waiting to go on the line.
struct SendQueueFrame {
  enum class Kind {
    Plain,     // expects no reply: a configuration frame
    Query,     // expects the reply that `mode` names
    ClockSet,  // expects no reply and keeps its moment
  };
  QByteArray bytes;
  Kind kind = Kind::Plain;
  std::int32_t mode = protocol::kNoReply;  // a query's RequestMode
};

// The one queue every frame leaves by. It decides, from the moments it is given, which
// frame may go on the line now:
// - no frame while the previous one is still on the line;
// - a query (a frame that expects a reply) also waits while another query waits for its
//   reply: until that reply has been routed, or kReplyDeadline has passed;
// - while a clock set is due, no frame goes that would still be on the line at its
//   moment; the set itself goes first.
// Frames that expect no reply overtake a query that waits for its turn. No timer and no
// port of its own: the session feeds it and asks, so tests feed it made-up moments.
class SendQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  static constexpr std::chrono::milliseconds kReplyDeadline{1500};

  using Frame = SendQueueFrame;

  explicit SendQueue(int baudRate);
  void setBaudRate(int baudRate);

  void push(Frame frame);
  // Takes the first frame that may go at `now`, and counts the line busy with it from
  // `now` on; a query also starts to wait for its reply.
  std::optional<Frame> take(TimePoint now);
  // The line refused the frame just taken (still busy): it goes first again.
  void putBack(Frame frame);

  // A reply has been routed: no query waits any more.
  void replyRouted();
  // A clock set is due at `due` (none: no set waits any more).
  void holdLineFor(std::optional<TimePoint> due);
  // The port closed: what waits to go and what waits for a reply are forgotten.
  void clear();

  bool queryWaits(TimePoint now) const;
  bool queryQueued() const;
  bool empty() const { return frames_.empty(); }
  // The next moment at which take() may give a frame it cannot give at `now`; none
  // when only a reply or a clock set's frame can free the queue.
  std::optional<TimePoint> nextChance(TimePoint now) const;

 private:
  bool mayGo(const Frame& frame, TimePoint now) const;
  Duration lineTime(const QByteArray& bytes) const;

  int baudRate_;
  std::deque<Frame> frames_;
  TimePoint lineFreeAt_{};
  std::optional<TimePoint> queryWaitsSince_;
  std::optional<TimePoint> clockSetDue_;
};

}  // namespace tamrelo::session
