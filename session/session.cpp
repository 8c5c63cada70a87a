#include "session.h"

#include "clock/clock_measurement.h"
#include "clock/clock_pair.h"
#include "clock_set_scheduler.h"
#include "connection_watch.h"
#include "search/port_search.h"
#include "read_back.h"
#include "read_back_watch.h"
#include "send_queue.h"
#include "session_log.h"
#include "link/serial_port_ng.h"
#include "protocol/clock_reply.h"
#include "protocol/clock_set_timing.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_complete.h"
#include "protocol/reply_moment.h"
#include "protocol/request_mode.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <utility>

namespace tamrelo::session {

using clock::ClockMeasurement;
using clock::ClockPair;
using clock::ClockReading;
using clock::Measurement;
using clock::readClocksTogether;
using search::PortSearch;

namespace {

using Steady = std::chrono::steady_clock;
using Frame = SendQueue::Frame;

constexpr int kAllReports = 255;
// A frame refused because the driver still holds the previous one's last bytes is tried
// again this much later: a byte's time on the line at 9600 baud, twice.
constexpr std::chrono::milliseconds kLineBusyRetryMs{2};
// Until a window says how wide its font draws the buffer's text, a character counts as
// wide as an average one of the window font.
constexpr int kCharWidthPx = 6;
constexpr int kQueryBytes = 1;

static_assert(Session::kMaxPortNameChars == link::TSerialPortNG::kMaxCommPortChars);

}  // namespace

// Where routing writes a reply: straight on to the windows, field by field.
class Session::Targets : public protocol::ReplyTargets {
 public:
  explicit Targets(Session& session) : session_(session) {}

  void setTransmitterClockText(int index, const QString& text) override {
    emit session_.clockText(ClockTarget::MainWindow, index, text);
  }
  void setStartValue(int index, std::int32_t value) override {
    emit session_.startValue(index, value);
  }
  void setConfigText(int index, const QString& text) override {
    emit session_.configText(index, text);
  }
  // The clock test compares the two clocks at the moment the reply began to arrive,
  // when the transmitter had just read its clock.
  protocol::PcClock readPcClock() override { return session_.pcClockAtArrival(); }
  void setClockTestTransmitterText(int index, const QString& text) override {
    emit session_.clockText(ClockTarget::ClockTest, index, text);
  }
  void setClockTestPcClock(const protocol::PcClock& clock) override {
    emit session_.clockTestPcClock(clock);
  }

 private:
  Session& session_;
};

Session::Session(WallClock clock, QObject* parent)
    : QObject(parent),
      SerialPortNG1(new link::TSerialPortNG(this)),
      clock_(clock ? std::move(clock) : WallClock([] { return QDateTime::currentDateTime(); })),
      deadlineTimer_(new QTimer(this)),
      replyBuffer_(std::make_unique<protocol::ReplyBuffer>(
          [](QStringView text) { return static_cast<int>(text.size()) * kCharWidthPx; })),
      queue_(std::make_unique<SendQueue>(SerialPortNG1->BaudRate(), inFlight_)),
      targets_(std::make_unique<Targets>(*this)),
      pumpTimer_(new QTimer(this)),
      measurement_(std::make_unique<ClockMeasurement>()),
      probeTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Session"));
  // By name too, so that queued connections and QSignalSpy carry the values.
  qRegisterMetaType<LineState>("tamrelo::session::LineState");
  qRegisterMetaType<ConfigurationCheck>("tamrelo::session::ConfigurationCheck");
  qRegisterMetaType<ClockCheck>("tamrelo::session::ClockCheck");
  qRegisterMetaType<Measurement>("tamrelo::clock::Measurement");
  qRegisterMetaType<ClockReading>("tamrelo::clock::ClockReading");
  qRegisterMetaType<ConfigurationReading>("tamrelo::session::ConfigurationReading");
  qRegisterMetaType<protocol::TextError>("tamrelo::protocol::TextError");
  qRegisterMetaType<protocol::PcClock>("tamrelo::protocol::PcClock");
  SerialPortNG1->setObjectName(QStringLiteral("SerialPortNG1"));
  SerialPortNG1->setCommPort(QStringLiteral("COM1"));
  SerialPortNG1->setErrorNoise(kAllReports);
  SerialPortNG1->OnRxClusterEvent = [this](link::TSerialPortNG* sender) {
    SerialPortNG1RxClusterEvent(sender);
  };
  connect(SerialPortNG1, &link::TSerialPortNG::OnProcessError, this, &Session::onProcessError);
  SerialPortNG1->ClusterEnds = [this](const QByteArray& waiting) { return clusterEnds(waiting); };

  connection_ = new ConnectionWatch(SerialPortNG1, [this] { return now(); }, this);
  connect(connection_, &ConnectionWatch::changed, this, [this] {
    // Nothing sent before a close can go out, be answered or be read back after it.
    if (!SerialPortNG1->Active()) forgetTransmitter(QueryInFlight::End::PortClosed);
    emit lineChanged(connection_->state());
  });

  clockSet_ = new ClockSetScheduler(SerialPortNG1, [this] { return now(); }, this);
  connect(clockSet_, &ClockSetScheduler::due, this, [this](const QByteArray& frame) {
    queue_->push({frame, Frame::Kind::ClockSet, protocol::kNoReply});
    pump();
  });
  connect(clockSet_, &ClockSetScheduler::planChanged, this, [this] {
    queue_->holdLineFor(clockSet_->dueAt());
    pump();
  });

  readBack_ = new ReadBackWatch(
      {[this](std::int32_t mode) {
         queue_->push({mode == protocol::kConfigCheckReply ? protocol::configQueryFrame()
                                                           : protocol::clockQueryFrame(),
                       Frame::Kind::Query, mode});
         pump();
       },
       [this](std::int32_t mode) { queue_->dropQueries(mode); },
       [this] { return clockTestPolling_; }},
      this);
  // The line shows the check first: a listener to the check that reads the line finds
  // it there.
  connect(readBack_, &ReadBackWatch::configurationChecked, this,
          [this](const ConfigurationCheck& check) {
            QPointer<Session> alive(this);
            connection_->checked(check);
            if (alive) emit configurationChecked(check);
          });
  connect(readBack_, &ReadBackWatch::clockChecked, this, [this](const ClockCheck& check) {
    QPointer<Session> alive(this);
    connection_->checked(check);
    if (alive) emit clockChecked(check);
  });

  deadlineTimer_->setSingleShot(true);
  deadlineTimer_->setTimerType(Qt::PreciseTimer);
  connect(deadlineTimer_, &QTimer::timeout, this, [this] { pump(); });

  probeTimer_->setSingleShot(true);
  probeTimer_->setTimerType(Qt::PreciseTimer);
  connect(probeTimer_, &QTimer::timeout, this, [this] {
    if (SerialPortNG1->Active()) enqueueQuery(protocol::kClockTestReply);
  });

  pumpTimer_->setSingleShot(true);
  pumpTimer_->setTimerType(Qt::PreciseTimer);
  connect(pumpTimer_, &QTimer::timeout, this, [this] { pump(); });

  portSearch_ = new PortSearch(
      [this]() -> std::optional<QString> {
        if (!SerialPortNG1->Active()) return std::nullopt;
        return portName();
      },
      this);
}

Session::~Session() {
  SerialPortNG1->OnRxClusterEvent = nullptr;
  disconnect(SerialPortNG1, &link::TSerialPortNG::OnProcessError, this, nullptr);
  SerialPortNG1->ClusterEnds = nullptr;
  SerialPortNG1->setActive(false);
  // The component goes before the watch and the scheduler that point at it.
  delete SerialPortNG1;
}

QDateTime Session::now() const { return clock_(); }

void Session::openPort() {
  portSearch_->cancel();
  const link::LineSettings& line = link::kTransmitterLine;
  SerialPortNG1->setBaudRate(line.baudRate);
  SerialPortNG1->setDataBits(line.dataBits);
  SerialPortNG1->setStopBits(line.stopBits);
  SerialPortNG1->setParityType(line.parity);
  SerialPortNG1->setFlowControl(line.flowControl);
  queue_->setBaudRate(SerialPortNG1->BaudRate());
  SerialPortNG1->setActive(true);
  SerialPortNG1->setDTRState(true);
}

void Session::closePort() { SerialPortNG1->setActive(false); }

QString Session::portName() const { return SerialPortNG1->CommPort(); }

void Session::setPortName(const QString& name) {
  const QString before = portName();
  SerialPortNG1->setCommPort(name);
  // Whatever the old transmitter was still to get or to answer is not this one's.
  if (portName() != before) forgetTransmitter(QueryInFlight::End::PortRenamed);
}

void Session::forgetTransmitter(QueryInFlight::End why) {
  const std::vector<Frame> dropped = queue_->clear();
  clockSetTokens_.clear();
  probeTimer_->stop();
  if (readBack_ != nullptr) readBack_->forget();
  restartMeasurement();
  const std::optional<QueryInFlight::Query> query = inFlight_.query();
  endQuery(why);
  // A driver waits for every query it asked: the one in flight first, then those that
  // never left.
  if (query && askerOf(query->mode) == Asker::Driver) {
    driverUnanswered(query->mode, query->token, query->sentAt);
  }
  for (const Frame& frame : dropped) {
    if (frame.kind == Frame::Kind::Query && askerOf(frame.mode) == Asker::Driver) {
      driverUnanswered(frame.mode, frame.token);
    }
  }
}

void Session::queryClock(ClockTarget target) {
  if (target == ClockTarget::MainWindow) connection_->userSent();
  enqueueQuery(target == ClockTarget::MainWindow ? protocol::kClockReply
                                                 : protocol::kClockTestReply);
}

void Session::pollClock() {
  if (!SerialPortNG1->Active()) return;
  // One reply per query: a tick that would overtake a waiting query is skipped.
  if (probeTimer_->isActive() || inFlight_.waits(Steady::now()) || queue_->queryQueued()) return;
  // The measurement may move the query to where the transmitter's second changes.
  if (const auto delay = measurement_->pollDelay(now()); delay.count() > 0) {
    probeTimer_->start(delay);
    return;
  }
  enqueueQuery(protocol::kClockTestReply);
}

void Session::setClockTestPolling(bool polling) {
  if (polling == clockTestPolling_) return;
  clockTestPolling_ = polling;
  qCDebug(lcSession) << (polling ? "clock test polling started" : "clock test polling stopped");
  if (polling) return;
  probeTimer_->stop();
  queue_->dropQueries(protocol::kClockTestReply);
  readBack_->pollingStopped();
}

void Session::queryConfiguration() {
  connection_->userSent();
  enqueueQuery(protocol::kConfigReply);
}

RequestToken Session::readClock() { return enqueueDriverQuery(protocol::kDriverClockReply); }

RequestToken Session::readConfiguration() {
  return enqueueDriverQuery(protocol::kDriverConfigReply);
}

RequestToken Session::newToken() { return RequestToken{++lastToken_}; }

RequestToken Session::enqueueDriverQuery(std::int32_t mode) {
  const RequestToken token = newToken();
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    driverUnanswered(mode, token);
    return token;
  }
  const bool clock = mode == protocol::kDriverClockReply;
  queue_->push({clock ? protocol::clockQueryFrame() : protocol::configQueryFrame(),
                Frame::Kind::Query, mode, token});
  pump();
  return token;
}

void Session::driverUnanswered(std::int32_t mode, RequestToken token,
                               std::optional<std::chrono::steady_clock::time_point> queryLeft) {
  // After the call that caused it returns, as a reply would come: a driver is never
  // answered before it holds the token, and is not re-entered.
  QTimer::singleShot(0, this, [this, mode, token, queryLeft] {
    if (mode == protocol::kDriverClockReply) {
      ClockReading reading;
      if (queryLeft) reading.queryLeft = *queryLeft;
      reading.token = token;
      emit clockRead(reading);
    } else {
      ConfigurationReading reading;
      reading.token = token;
      emit configurationRead(reading);
    }
  });
}

bool Session::driverReplyCame(const QueryInFlight::Query& query, Steady::time_point replyBegan,
                              const QDateTime& pcWhenRead) {
  if (query.mode == protocol::kDriverClockReply) {
    ClockReading reading;
    reading.queryLeft = query.sentAt;
    reading.replyBegan = replyBegan;
    reading.pcWhenRead = pcWhenRead;
    reading.token = query.token;
    if (const auto clock = protocol::readClockReply(QByteArrayView(reply_))) {
      reading.outcome = ClockReading::Outcome::Read;
      reading.day = clock.value().day;
      reading.secondOfDay = clock.value().secondOfDay();
    } else {
      reading.outcome = ClockReading::Outcome::NotAClock;
      qCDebug(lcSession) << "reply for the" << modeName(query.mode)
                         << "is no clock: line" << clock.error().line << clock.error().text;
    }
    emit clockRead(reading);
    return true;
  }
  if (query.mode == protocol::kDriverConfigReply) {
    ConfigurationReading reading = configurationReading(reply_);
    reading.token = query.token;
    if (reading.outcome != ConfigurationReading::Outcome::Read) {
      qCDebug(lcSession) << "reply for the" << modeName(query.mode)
                         << "is no configuration:" << reply_.toHex(' ');
    }
    emit configurationRead(reading);
    return true;
  }
  return false;
}

void Session::enqueueQuery(std::int32_t mode) {
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    return;
  }
  const QByteArray frame =
      mode == protocol::kConfigReply ? protocol::configQueryFrame() : protocol::clockQueryFrame();
  queue_->push({frame, Frame::Kind::Query, mode});
  pump();
}

RequestToken Session::sendConfiguration(const QByteArray& frame) {
  connection_->userSent();
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    return {};
  }
  const RequestToken token = newToken();
  queue_->push({frame, Frame::Kind::Plain, protocol::kNoReply, token});
  pump();
  return token;
}

std::optional<protocol::TextError> Session::setClock() {
  protocol::ClockSetTexts fields;
  if (pcClockFields_) {
    fields = pcClockFields_();
  } else {
    const QDateTime pc = now();
    fields = {QString::number(pc.date().day()), QString::number(pc.time().hour()),
              QString::number(pc.time().minute()), QString::number(pc.time().second())};
  }
  const auto frame = protocol::buildClockSetFrame(fields);
  if (!frame) return frame.error();
  setClockFromPc();
  return std::nullopt;
}

RequestToken Session::setClockFromPc() {
  connection_->userSent();
  // Refused at once on a port that is not open: nothing waits to go out later.
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    return {};
  }
  // The scheduler plans the frame from the PC clock itself, at the next second; a set
  // that already waits is the one this request gets.
  const RequestToken token = newToken();
  clockSetTokens_.push_back(token);
  clockSet_->request();
  return token;
}

bool Session::clockSetWaiting() const { return clockSet_->waiting(); }

int Session::clockSetReplans() const { return clockSet_->replans(); }

void Session::setPcClockFields(PcClockFields fields) { pcClockFields_ = std::move(fields); }

void Session::setReplyTextWidth(TextWidth width) {
  replyBuffer_ = std::make_unique<protocol::ReplyBuffer>(std::move(width));
}

QString Session::replyBufferText() const { return replyBuffer_->text(); }

const LineState& Session::line() const { return connection_->state(); }

bool Session::reopening() const { return connection_->reopening(); }

void Session::noFoxFound() { connection_->noFoxFound(); }

const Measurement& Session::measurement() const { return measurement_->value(); }

void Session::restartMeasurement() {
  if (measurement_->value().state == Measurement::State::NoReplyYet) return;
  measurement_->restart();
  emit measurementChanged(measurement_->value());
}

void Session::pump() {
  if (sending_) return;  // a report raised inside a send comes back here
  sending_ = true;
  QPointer<Session> alive(this);
  // The query in flight ends at its deadline before anything else goes: its timer, or
  // the queue's, may fire late.
  endQueryIfDue();
  if (!alive) return;
  while (SerialPortNG1->Active()) {
    std::optional<Frame> frame = queue_->take(Steady::now());
    if (!frame) break;
    lineBusy_ = false;
    // Stamped before the write: the byte cannot leave earlier, so a measurement's bound
    // taken from this moment holds however late the write returns on a busy machine.
    const Steady::time_point sendBegan = Steady::now();
    SerialPortNG1->SendString(frame->bytes);
    if (!alive) return;
    if (lineBusy_) {
      queue_->putBack(std::move(*frame));
      pumpTimer_->start(kLineBusyRetryMs);
      sending_ = false;
      return;
    }
    // The port went away during the write: the transmitter is forgotten already.
    if (!SerialPortNG1->Active()) break;
    frameLeft(*frame, sendBegan);
  }
  sending_ = false;
  const auto now = Steady::now();
  if (const auto next = queue_->nextChance(now)) {
    pumpTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(*next - now));
  }
}

void Session::frameLeft(const Frame& frame, Steady::time_point sendBegan) {
  switch (frame.kind) {
    case Frame::Kind::Query: {
      // One query, one reply: a query overtakes none that still waits (SendQueue).
      inFlight_.sent(frame.mode, sendBegan, frame.token);
      const QueryInFlight::Query& query = *inFlight_.query();
      qCDebug(lcSession) << "query sent:" << frame.bytes << "for the" << modeName(query.mode)
                         << "- reply awaited for" << QueryInFlight::kReplyDeadlineMs.count()
                         << "ms";
      deadlineTimer_->start(
          std::chrono::ceil<std::chrono::milliseconds>(query.deadline() - Steady::now()));
      readBack_->querySent(query);
      return;
    }
    case Frame::Kind::Plain:
      readBack_->configurationSent(frame.bytes, frame.token);
      return;
    case Frame::Kind::ClockSet: {
      const auto lineTime =
          protocol::lineTimeOf(static_cast<int>(frame.bytes.size()), SerialPortNG1->BaudRate());
      restartMeasurement();
      readBack_->clockSetSent(lineTime, std::exchange(clockSetTokens_, {}));
      const ClockPair pair = readClocksTogether(clock_);
      const auto untilReached =
          std::chrono::round<std::chrono::milliseconds>(sendBegan + lineTime - pair.steady);
      emit clockSetSent(pair.wall.addMSecs(untilReached.count()));
      return;
    }
  }
}

protocol::PcClock Session::pcClockAtArrival() const {
  const ClockPair pair = readClocksTogether(clock_);
  const QDateTime arrival =
      protocol::wallTimeOfArrival(SerialPortNG1->LastClusterFirstByteTime(), pair.steady, pair.wall);
  const QTime time = arrival.time();
  return {arrival.date().day(), time.hour(), time.minute(), time.second()};
}

void Session::endQuery(QueryInFlight::End why) {
  deadlineTimer_->stop();
  if (const auto query = inFlight_.end()) {
    qCDebug(lcSession) << "query for the" << modeName(query->mode) << "ended:" << endName(why)
                       << "- RequestMode 0";
  }
}

void Session::endQueryIfDue() {
  const auto now = Steady::now();
  const auto query = inFlight_.endIfDue(now);
  if (!query) {
    // A timer that fired early waits for the rest.
    if (const auto deadline = inFlight_.deadline(); deadline && !deadlineTimer_->isActive()) {
      deadlineTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
    }
    return;
  }
  deadlineTimer_->stop();
  qCDebug(lcSession) << "deadline reached: no reply to the query for the"
                     << modeName(query->mode) << "- RequestMode 0";
  QPointer<Session> alive(this);
  connection_->queryUnanswered();
  if (!alive) return;
  readBack_->queryUnanswered(*query);
  if (!alive) return;
  if (askerOf(query->mode) == Asker::Driver) {
    driverUnanswered(query->mode, query->token, query->sentAt);
  }
}

void Session::onProcessError(const link::ProcessError& error) {
  using Code = link::ProcessError::Code;
  switch (error.code) {
    case Code::WriteBusy:
      lineBusy_ = true;
      return;
    case Code::NotOpen:
      connection_->sendRefused();
      return;
    case Code::WriteTimedOut:
      connection_->sendFailed(LineState::SendNotice::Why::TimedOut);
      return;
    case Code::WriteFailed:
      connection_->sendFailed(LineState::SendNotice::Why::WriteFailed, error.message);
      return;
    default:
      // The port's state shows on the line through its own events.
      return;
  }
}

bool Session::clusterEnds(const QByteArray& waiting) const {
  return protocol::replyComplete(waiting, protocol::expectedReplyLines(inFlight_.requestMode()));
}

void Session::SerialPortNG1RxClusterEvent(link::TSerialPortNG* sender) {
  QPointer<Session> alive(this);
  reply_ = sender->ReadNextClusterAsString();
  replyBuffer_->clear();
  replyBuffer_->add(reply_);
  emit replyBufferChanged();
  if (!alive) return;
  // The reply ends the wait whatever becomes of it: routed, taken by a read-back, or
  // unreadable. Anything after it fills no field until the next query.
  const std::optional<QueryInFlight::Query> query = inFlight_.query();
  endQuery(QueryInFlight::End::Replied);
  if (query) routeReply(*query);
  if (!alive) return;
  connection_->replyRouted();
  pump();
}

void Session::routeReply(const QueryInFlight::Query& query) {
  QPointer<Session> alive(this);
  const auto [steadyNow, wallNow] = readClocksTogether(clock_);
  if (query.mode == protocol::kClockTestReply) {
    if (const auto firstByte = SerialPortNG1->LastClusterFirstByteTime();
        firstByte &&
        measurement_->replyCame(*replyBuffer_, query.sentAt, *firstByte, steadyNow, wallNow)) {
      emit measurementChanged(measurement_->value());
      if (!alive) return;
    }
  }
  const QDateTime pcWhenRead = pcClockWhenRead(
      query.sentAt, protocol::lineTimeOf(kQueryBytes, SerialPortNG1->BaudRate()), steadyNow,
      wallNow);
  // A driver's reply is its own: no read-back takes it and no field is filled.
  if (driverReplyCame(query, SerialPortNG1->LastClusterFirstByteTime().value_or(steadyNow),
                      pcWhenRead)) {
    return;
  }
  if (readBack_->replyCame(query, reply_, pcWhenRead)) return;
  std::int32_t mode = query.mode;
  if (const auto error = protocol::routeReply(*replyBuffer_, mode, *targets_)) {
    qCDebug(lcSession) << "reply for the" << modeName(query.mode)
                       << "unreadable: not integer text:" << error->text;
    emit replyFailed(*error);
  }
}

}  // namespace tamrelo::session
