#pragma once

#include "query_in_flight.h"
#include "results.h"
#include "protocol/request_token.h"

#include <QByteArray>
#include <QDate>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class QTimer;

namespace tamrelo::session {

// Reads back what the transmitter holds after a configuration frame and after a clock
// set, and signals what it found as a value (read_back.h). After a configuration frame it waits for
// the transmitter to store it, asks for the configuration and tries once more when no
// reply comes. After a clock set it asks for the clock in the middle of the following
// second; while the clock test polls, it takes the reply of the next poll asked from
// then on instead, so the rows keep their rate, and asks by itself when the polling
// stops before that poll left or the poll's reply does not come. Its queries go
// through the session's queue like any other; whether a reply came or its deadline
// passed it learns from the session's query in flight. Each check carries the token of
// what it reads back, and of the earlier frames or sets it answers as well; it reads a
// reply from its own lines, never from the main window's wrapped buffer.
class ReadBackWatch : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(std::int32_t mode)> query;   // queue a read-back query
    std::function<void(std::int32_t mode)> drop;    // drop its queries still queued
    std::function<bool()> polling;                  // the clock test polls
  };

  // How long a transmitter is given to store a configuration before it is asked back.
  static constexpr std::chrono::milliseconds kStoreWaitMs{300};
  // From the start of the second a clock set began to the clock query: the middle of
  // the second, so that neither clock is near a change of second.
  static constexpr std::chrono::milliseconds kClockCheckIntoSecondMs{500};
  static constexpr int kConfigurationTries = 2;

  explicit ReadBackWatch(Hooks hooks, QObject* parent = nullptr);

  // A configuration frame (`token`) has left the line. It takes over the read-back of
  // an earlier one that was not read back yet: a query still queued for it is dropped,
  // the reply to one already asked is not this frame's, and this frame's check answers
  // the earlier token too (what the transmitter holds now).
  void configurationSent(const QByteArray& frame, protocol::RequestToken token);
  // A clock-set frame has begun to leave, for the requests `tokens`; its last byte
  // arrives `lineTime` later, when the transmitter starts the second it carries.
  void clockSetSent(std::chrono::microseconds lineTime,
                    const std::vector<protocol::RequestToken>& tokens);
  // A query has begun to leave the line and waits for its reply.
  void querySent(const QueryInFlight::Query& query);
  // A reply to `query` has come, its bytes as they came; `pcWhenRead` is the PC's date
  // and time when the transmitter read its clock for it. True when it was a read-back's
  // own, which fills no field; a poll's reply that the clock check took is still routed
  // to the rows.
  bool replyCame(const QueryInFlight::Query& query, const QByteArray& reply,
                 const QDateTime& pcWhenRead);
  // `query` reached its deadline without a reply.
  void queryUnanswered(const QueryInFlight::Query& query);
  // The clock test's polling stopped.
  void pollingStopped();
  // The transmitter is gone (port closed or renamed): nothing that was sent can be read
  // back any more.
  void forget();

 signals:
  // What the read-back found, one signal for each frame read back.
  void configurationChecked(const tamrelo::session::ConfigurationCheck& check);
  void clockChecked(const tamrelo::session::ClockCheck& check);

 private:
  enum class ConfigurationStep { Idle, Storing, Queued, Asked };
  enum class ClockStep { Idle, WaitsForMoment, WaitsForPoll, PollAsked, Queued, Asked };

  void askConfiguration();
  void clockCheckDue();
  void askClock(const char* why);
  void say(ConfigurationCheck check);
  void say(ClockCheck check);

  Hooks hooks_;
  QTimer* storeTimer_;
  QTimer* clockCheckTimer_;
  QByteArray sentConfiguration_;
  // The frame being read back, and the earlier ones it took over.
  std::vector<protocol::RequestToken> configurationTokens_;
  // The sets (and requests) the clock check reads back, the newest last.
  std::vector<protocol::RequestToken> clockTokens_;
  int configurationTries_ = 0;
  ConfigurationStep configuration_ = ConfigurationStep::Idle;
  ClockStep clock_ = ClockStep::Idle;
};

}  // namespace tamrelo::session
