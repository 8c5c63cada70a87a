#pragma once

#include "connection_line.h"
#include "query_in_flight.h"
#include "results.h"
#include "clock/clock_measurement.h"
#include "clock/clock_reading.h"
#include "protocol/frames.h"
#include "protocol/reply_router.h"
#include "protocol/text_error.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringView>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace tamrelo::link {
class TSerialPortNG;
struct ProcessError;
}  // namespace tamrelo::link
namespace tamrelo::protocol {
class ReplyBuffer;
}
namespace tamrelo::search {
class PortSearch;
}

namespace tamrelo::session {

struct SendQueueFrame;
class ClockSetScheduler;
class ConnectionWatch;
class ReadBackWatch;
class SendQueue;

// Which window a clock reply is for.
enum class ClockTarget { MainWindow, ClockTest };

// The one owner of the line beneath the windows: the serial port, the reply buffer,
// which reply is expected (RequestMode), the connection line's state, the clock set's
// timing and the one queue every frame leaves by. Windows, or any other driver, call it
// and act on what it signals; what goes on the line, and when, is decided here.
//
// One reply per query: a query goes out only while no other waits for its reply (one
// record of the query in flight, which expires at its deadline, when the port closes or
// is renamed, and once a reply has been routed); a reply is routed the moment its lines
// are complete, anything else when its cluster ends. No frame is refused in silence: the
// line's state says why one did not go. After a configuration frame and after a clock
// set it reads back what the transmitter holds and signals what it found.
//
// Everything it reports is a value (results.h, connection_line.h); it writes no
// sentence. The words a user reads are written where they are shown (ui/texts).
class Session : public QObject {
  Q_OBJECT

 public:
  using WallClock = std::function<QDateTime()>;  // local date and time
  // The width of a text in the reply buffer's font, in pixels: the buffer wraps by it.
  using TextWidth = std::function<int(QStringView)>;
  // The main window's "Systemzeit" fields, which every "Stellen" checks before it sends.
  using PcClockFields = std::function<protocol::ClockSetTexts()>;

  explicit Session(WallClock clock = {}, QObject* parent = nullptr);
  ~Session() override;  // closes the port

  QDateTime now() const;

  // The port, "COM1" at start; opened with the line settings by openPort().
  link::TSerialPortNG* const SerialPortNG1;
  // The longest port name the port keeps (link::TSerialPortNG::kMaxCommPortChars).
  static constexpr int kMaxPortNameChars = 255;
  // Opens the port; a search for a transmitter still running is cancelled first, so that
  // the port is free.
  void openPort();
  void closePort();
  QString portName() const;
  // Stores the name; an open port is closed and opened again under it. A new name is a
  // new transmitter: what waited to go to the old one, its query in flight, its
  // read-backs and its measurement are dropped.
  void setPortName(const QString& name);

  // A clock query; its reply goes to the target's fields.
  void queryClock(ClockTarget target);
  // A tick of the clock test's polling: a clock query for it, skipped while another
  // query waits for its reply or for its turn, and while the port is not open.
  void pollClock();
  // The clock test's "Start" and "Stop". While it polls, a clock set's check takes a
  // poll's reply. On "Stop" no poll leaves any more: the one waiting for its turn and
  // the measurement's pending one are dropped.
  void setClockTestPolling(bool polling);
  bool clockTestPolling() const { return clockTestPolling_; }
  // "Konf. holen": a configuration query; its reply goes to the configuration fields.
  void queryConfiguration();
  // A driver's queries (the hunt's sequence): through the one queue like any other,
  // their replies fill no field and open no error box but come back as values
  // (clockRead, configurationRead) that carry the token returned here, NoReply at the
  // deadline, when the port closes or is renamed, or when it is not open; never inside
  // the call. A reply is read from its own lines, never from the wrapped buffer.
  RequestToken readClock();
  RequestToken readConfiguration();
  // "Übertragen": a configuration frame (protocol::buildConfigFrame), read back 0.3 s
  // after it left (configurationChecked, carrying the token returned here). A newer
  // frame that leaves before it was read back takes over its read-back: the check that
  // follows carries both tokens. The empty token when the port is not open.
  RequestToken sendConfiguration(const QByteArray& frame);
  // "Stellen": sets the transmitter's clock on the PC clock's next second and reads it
  // back (clockChecked). Checks the PC clock fields first (setPcClockFields; without
  // them the PC clock itself): returns the error of the first field that makes no
  // frame byte, and then nothing is sent.
  std::optional<protocol::TextError> setClock();
  // A driver's "Stellen" (the hunt's sequence): as setClock(), from the PC clock
  // itself whatever the main window's fields say; clockChecked tells the read-back,
  // carrying the token returned here. The empty token when the port is not open.
  RequestToken setClockFromPc();
  bool clockSetWaiting() const;
  // How often the last clock set was planned again because its timer fired too late.
  int clockSetReplans() const;
  void setPcClockFields(PcClockFields fields);
  // The reply buffer wraps lines by the width of its text in the window that shows it.
  void setReplyTextWidth(TextWidth width);

  // Which reply is expected: a protocol::RequestModeValue, that of the query in flight.
  std::int32_t RequestMode() const { return inFlight_.requestMode(); }
  // The query that waits for its reply: what was asked and when it began to leave.
  const std::optional<QueryInFlight::Query>& queryInFlight() const { return inFlight_.query(); }
  // The reply buffer's text: the last reply, as its lines are read.
  QString replyBufferText() const;
  // The connection line's state: the port, what did not go, the last read-back, the
  // silence of the transmitter and its last reply.
  const LineState& line() const;
  // The port should be open but is not: it is tried again once a second.
  bool reopening() const;
  // The clock test's measurement of the transmitter's clock.
  const clock::Measurement& measurement() const;

  // The search for a transmitter on every port (port_search.h): it never touches this
  // session's port while that is open, and openPort() ends it.
  search::PortSearch* portSearch() const { return portSearch_; }
  // A search before the start found no transmitter: the connection line says so beside
  // the port opened instead, until that port's state changes or something is sent.
  void noFoxFound();

 signals:
  // The fields a reply is written into, in the order its lines are read.
  void clockText(tamrelo::session::ClockTarget target, int index, const QString& text);
  // The PC clock at the moment a clock test reply began to arrive.
  void clockTestPcClock(const tamrelo::protocol::PcClock& clock);
  void startValue(int index, std::int32_t value);
  void configText(int index, const QString& text);
  // A configuration reply could not be read: the error of its first line that is not
  // integer text.
  void replyFailed(const tamrelo::protocol::TextError& error);
  void replyBufferChanged();
  void lineChanged(const tamrelo::session::LineState& line);
  // What the read-back after "Übertragen" found, once for each frame read back.
  void configurationChecked(const tamrelo::session::ConfigurationCheck& check);
  // What the read-back after "Stellen" found, once for each set read back.
  void clockChecked(const tamrelo::session::ClockCheck& check);
  // A clock-set frame has left: its last byte reaches the transmitter at `reachedAt`
  // (the PC's date and time, to the millisecond), when the transmitter begins the second
  // it carries.
  void clockSetSent(const QDateTime& reachedAt);
  // What a driver's query found (readClock, readConfiguration), once for each.
  void clockRead(const tamrelo::clock::ClockReading& reading);
  void configurationRead(const tamrelo::session::ConfigurationReading& reading);
  // The clock test's measurement moved on, or started again.
  void measurementChanged(const tamrelo::clock::Measurement& measurement);

 private:
  class Targets;

  void enqueueQuery(std::int32_t mode);
  void frameLeft(const SendQueueFrame& frame, std::chrono::steady_clock::time_point sendBegan);
  void endQuery(QueryInFlight::End why);
  void routeReply(const QueryInFlight::Query& query);
  bool driverReplyCame(const QueryInFlight::Query& query, std::chrono::steady_clock::time_point
                       replyBegan, const QDateTime& pcWhenRead);
  // Answers a driver's query without a reply, after the call that caused it returns.
  void driverUnanswered(std::int32_t mode, RequestToken token,
                        std::optional<std::chrono::steady_clock::time_point> queryLeft =
                            std::nullopt);
  RequestToken enqueueDriverQuery(std::int32_t mode);
  RequestToken newToken();
  void endQueryIfDue();
  void forgetTransmitter(QueryInFlight::End why);
  void restartMeasurement();
  protocol::PcClock pcClockAtArrival() const;
  void pump();
  void SerialPortNG1RxClusterEvent(link::TSerialPortNG* sender);
  void onProcessError(const link::ProcessError& error);
  bool clusterEnds(const QByteArray& waiting) const;

  WallClock clock_;
  QueryInFlight inFlight_;
  QTimer* deadlineTimer_ = nullptr;
  std::unique_ptr<protocol::ReplyBuffer> replyBuffer_;
  std::unique_ptr<SendQueue> queue_;
  std::unique_ptr<Targets> targets_;
  ConnectionWatch* connection_ = nullptr;
  ClockSetScheduler* clockSet_ = nullptr;
  ReadBackWatch* readBack_ = nullptr;
  QTimer* pumpTimer_ = nullptr;
  std::unique_ptr<clock::ClockMeasurement> measurement_;
  QTimer* probeTimer_ = nullptr;
  search::PortSearch* portSearch_ = nullptr;
  PcClockFields pcClockFields_;
  bool clockTestPolling_ = false;
  bool lineBusy_ = false;  // the frame being written was refused as busy
  bool sending_ = false;
  std::uint64_t lastToken_ = 0;
  // The clock sets asked for since the last set left: the next set answers them.
  std::vector<RequestToken> clockSetTokens_;
  // The bytes of the last reply as they came, for the readings taken from its own lines.
  QByteArray reply_;
};

}  // namespace tamrelo::session
