#pragma once

#include "protocol/request_mode.h"
#include "protocol/request_token.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace tamrelo::session {

// Who waits for a query's reply.
enum class Asker {
  MainWindow,  // "Zeit holen", "Konf. holen"
  ClockTest,   // a poll of the clock test
  ReadBack,    // the check after "Übertragen" or "Stellen"
  Driver,      // a driver that is no window (the hunt's sequence)
};

// For whom a query with this RequestMode is asked.
Asker askerOf(std::int32_t mode);
// A short name of the RequestMode and of its asker, for the log.
const char* modeName(std::int32_t mode);

// The one query that waits for its reply: what was asked (its RequestMode), for whom,
// when it left and until when its reply is awaited. One query, one reply: RequestMode is
// read from it, the send queue holds every further query back while it waits, and when
// it ends without a reply the read-backs and the connection line learn so from it.
//
// A query waits from the moment it began to leave until a reply is routed, the port
// closes or changes, or kReplyDeadlineMs has passed; then RequestMode is 0 again and a
// reply that comes later fills no field. No timer of its own: the session feeds it
// moments and fires one timer at deadline(), so tests feed it made-up ones.
class QueryInFlight {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static constexpr std::chrono::milliseconds kReplyDeadlineMs{1500};

  struct Query {
    std::int32_t mode = protocol::kNoReply;  // its RequestMode: what was asked
    Asker forWhom = Asker::MainWindow;
    TimePoint sentAt{};  // when its byte began to leave
    protocol::RequestToken token{};  // a driver's query: what its answer carries
    TimePoint deadline() const { return sentAt + kReplyDeadlineMs; }
  };

  // Why a wait ended.
  enum class End {
    Replied,      // a reply was routed (whether it could be read or not)
    Deadline,     // no reply within kReplyDeadlineMs
    PortClosed,   // closed, hung up or refused: nothing sent can be answered
    PortRenamed,  // another name is another transmitter
  };

  // A query with `mode` began to leave at `at`; it is the one that waits from now on.
  void sent(std::int32_t mode, TimePoint at, protocol::RequestToken token = {});

  // The query that waits, until its wait has been ended.
  const std::optional<Query>& query() const { return query_; }
  // Which reply is expected: the waiting query's mode, kNoReply when none waits.
  std::int32_t requestMode() const;
  // A query waits at `now`: sent, not ended, and its deadline not reached.
  bool waits(TimePoint now) const;
  std::optional<TimePoint> deadline() const;

  // Ends the wait; the query that waited, none when none did.
  std::optional<Query> end();
  // Ends the wait if its deadline has been reached at `now`; the query whose deadline
  // it was, none when none waited or its deadline lies ahead.
  std::optional<Query> endIfDue(TimePoint now);

 private:
  std::optional<Query> query_;
};

const char* endName(QueryInFlight::End end);

}  // namespace tamrelo::session
