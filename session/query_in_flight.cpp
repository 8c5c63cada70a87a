/*
 * Keeps the one query that waits as an optional value, and translates its mode into an asker and
 * log names. sent() fills the value; end() or endIfDue() empties it and hands the query to the
 * caller. Time comes in as an argument, and a deadline that passes leaves the query in place until
 * one of these two is called.
 */
#include "query_in_flight.h"

#include <utility>

namespace tamrelo::session {

// kNoReply and unknown modes fall to the main window too, as the default does not tell them apart.
Asker askerOf(std::int32_t mode) {
  switch (mode) {
    case protocol::kClockTestReply:
      return Asker::ClockTest;
    case protocol::kConfigCheckReply:
    case protocol::kClockCheckReply:
      return Asker::ReadBack;
    case protocol::kDriverClockReply:
    case protocol::kDriverConfigReply:
      return Asker::Driver;
    default:
      return Asker::MainWindow;
  }
}

const char* modeName(std::int32_t mode) {
  switch (mode) {
    case protocol::kNoReply:
      return "none";
    case protocol::kClockReply:
      return "clock for the main window";
    case protocol::kConfigReply:
      return "configuration for the main window";
    case protocol::kClockTestReply:
      return "clock for the clock test";
    case protocol::kConfigCheckReply:
      return "configuration for its read-back";
    case protocol::kClockCheckReply:
      return "clock for the clock set's check";
    case protocol::kDriverClockReply:
      return "clock for a driver";
    case protocol::kDriverConfigReply:
      return "configuration for a driver";
    default:
      return "unknown";
  }
}

const char* endName(QueryInFlight::End end) {
  switch (end) {
    case QueryInFlight::End::Replied:
      return "reply routed";
    case QueryInFlight::End::Deadline:
      return "no reply within the deadline";
    case QueryInFlight::End::PortClosed:
      return "port closed";
    case QueryInFlight::End::PortRenamed:
      return "port renamed";
  }
  // Reached only by a value outside the enumeration, as each End returns above.
  return "";
}

// Overwrites a query that still waits without reporting it, so the caller has to end the earlier
// one first.
void QueryInFlight::sent(std::int32_t mode, TimePoint at, protocol::RequestToken token) {
  query_ = Query{mode, askerOf(mode), at, token};
}

std::int32_t QueryInFlight::requestMode() const {
  return query_ ? query_->mode : protocol::kNoReply;
}

// The deadline itself no longer counts as waiting: a query sent at 0 waits at 1499 ms but not at
// 1500 ms, the moment from which endIfDue() ends it.
bool QueryInFlight::waits(TimePoint now) const { return query_ && now < query_->deadline(); }

std::optional<QueryInFlight::TimePoint> QueryInFlight::deadline() const {
  if (!query_) return std::nullopt;
  return query_->deadline();
}

std::optional<QueryInFlight::Query> QueryInFlight::end() { return std::exchange(query_, {}); }

std::optional<QueryInFlight::Query> QueryInFlight::endIfDue(TimePoint now) {
  if (!query_ || now < query_->deadline()) return std::nullopt;
  return end();
}

}  // namespace tamrelo::session
