#pragma once

#include "query_in_flight.h"
#include "protocol/request_mode.h"
#include "protocol/request_token.h"

#include <QByteArray>

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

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
  // What its answer carries: a driver's query, a configuration frame (its read-back).
  protocol::RequestToken token{};
};

// The one queue every frame leaves by. It decides, from the moments it is given, which
// frame may go on the line now:
// - no frame while the previous one is still on the line;
// - a query (a frame that expects a reply) also waits while the query in flight waits
//   for its reply (QueryInFlight: until that reply has been routed, or its deadline);
// - while a clock set is due, no frame goes that would still be on the line at its
//   moment; the set itself goes first.
// Frames that expect no reply overtake a query that waits for its turn. No timer and no
// port of its own: the session feeds it and asks, and records a query in flight once it
// has left, so tests feed it made-up moments.
class SendQueue {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  using Frame = SendQueueFrame;

  // `inFlight` is the session's record of the query that waits for its reply.
  SendQueue(int baudRate, const QueryInFlight& inFlight);
  void setBaudRate(int baudRate);

  void push(Frame frame);
  // Takes the first frame that may go at `now`, and counts the line busy with it from
  // `now` on.
  std::optional<Frame> take(TimePoint now);
  // The line refused the frame just taken (the driver still held the previous one): it
  // goes first again, and the line counts as free as it did before the take, so that
  // the retry may go at once.
  void putBack(Frame frame);

  // A clock set is due at `due` (none: no set waits any more).
  void holdLineFor(std::optional<TimePoint> due);
  // The transmitter is gone (port closed or renamed): what waits to go is forgotten;
  // the frames dropped, so that whoever waits for one learns it will not go.
  std::vector<Frame> clear();
  // The queries with this RequestMode that wait for their turn are dropped.
  void dropQueries(std::int32_t mode);

  bool queryQueued() const;
  bool empty() const { return frames_.empty(); }
  // The next moment at which take() may give a frame it cannot give at `now`; none
  // when only a reply or a clock set's frame can free the queue.
  std::optional<TimePoint> nextChance(TimePoint now) const;

 private:
  bool mayGo(const Frame& frame, TimePoint now) const;
  Duration lineTime(const QByteArray& bytes) const;

  int baudRate_;
  const QueryInFlight& inFlight_;
  std::deque<Frame> frames_;
  TimePoint lineFreeAt_{};
  TimePoint lineFreeBeforeTake_{};  // what putBack() restores
  std::optional<TimePoint> clockSetDue_;
};

}  // namespace tamrelo::session
