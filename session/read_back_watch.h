#pragma once

#include "protocol/reply_buffer.h"
#include "protocol/reply_router.h"

#include <QByteArray>
#include <QDate>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>

class QTimer;

namespace tamrelo::session {

// Reads back what the transmitter holds after a configuration frame and after a clock
// set, and says what it found (read_back.h). After a configuration frame it waits for
// the transmitter to store it, asks for the configuration and tries once more when no
// reply comes. After a clock set it asks for the clock in the middle of the following
// second; while the clock test polls, it takes the next poll's reply instead, so the
// rows keep their rate. Its queries go through the session's queue like any other.
class ReadBackWatch : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(std::int32_t mode)> query;   // queue a read-back query
    std::function<void(const QString&)> verdict;    // say what was found
    std::function<bool()> polling;                  // the clock test polls
  };

  // How long a transmitter is given to store a configuration before it is asked back.
  static constexpr std::chrono::milliseconds kStoreWait{300};
  // From the start of the second a clock set began to the clock query: the middle of
  // the second, so that neither clock is near a change of second.
  static constexpr std::chrono::milliseconds kClockCheckIntoSecond{500};
  static constexpr std::chrono::milliseconds kReplyDeadline{1500};
  static constexpr int kConfigurationTries = 2;

  explicit ReadBackWatch(Hooks hooks, QObject* parent = nullptr);

  // A configuration frame has left the line.
  void configurationSent(const QByteArray& frame);
  // A clock-set frame has begun to leave; its last byte arrives `lineTime` later, when
  // the transmitter starts the second it carries.
  void clockSetSent(std::chrono::microseconds lineTime);
  // A query with this RequestMode has left the line.
  void querySent(std::int32_t mode);
  // A reply has come under `mode`. True when it was a read-back's own, which fills no
  // field; a poll's reply that the clock check took is still routed to the rows.
  bool replyCame(std::int32_t mode, const protocol::ReplyBuffer& reply, const QDate& pcDate,
                 const protocol::PcClock& pcAtReply);
  // The port closed: nothing that was sent can be read back any more.
  void forget();

 private:
  void configurationDeadline();

  Hooks hooks_;
  QTimer* storeTimer_;
  QTimer* configurationDeadline_;
  QTimer* clockCheckTimer_;
  QTimer* clockDeadline_;
  QByteArray sentConfiguration_;
  int configurationTries_ = 0;
  bool clockCheckWaitsForPoll_ = false;
  bool pollAskedSinceCheck_ = false;
};

}  // namespace tamrelo::session
