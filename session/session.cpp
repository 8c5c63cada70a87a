#include "session.h"

#include "clock_measurement.h"
#include "clock_set_scheduler.h"
#include "connection_watch.h"
#include "read_back_watch.h"
#include "send_queue.h"
#include "link/serial_port_ng.h"
#include "protocol/clock_set_timing.h"
#include "protocol/reply_buffer.h"
#include "protocol/reply_complete.h"
#include "protocol/reply_moment.h"
#include "protocol/request_mode.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace tamrelo::session {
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
// The clock test counts as polling when its last tick is no older than this.
constexpr std::chrono::milliseconds kPollingSeenWithin{600};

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
  protocol::PcClock readPcClock() override { return session_.pcClockAtArrival(nullptr); }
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
      replyBuffer_(std::make_unique<protocol::ReplyBuffer>(
          [](QStringView text) { return static_cast<int>(text.size()) * kCharWidthPx; })),
      queue_(std::make_unique<SendQueue>(SerialPortNG1->BaudRate())),
      targets_(std::make_unique<Targets>(*this)),
      pumpTimer_(new QTimer(this)),
      measurement_(std::make_unique<ClockMeasurement>()),
      probeTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Session"));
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
    if (!SerialPortNG1->Active()) {
      queue_->clear();
      if (readBack_ != nullptr) readBack_->forget();
      restartMeasurement();
    }
    emit lineChanged();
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
       [this](const QString& text) { connection_->verdict(text); },
       [this] { return Steady::now() - lastPollAt_ < kPollingSeenWithin; }},
      this);

  probeTimer_->setSingleShot(true);
  probeTimer_->setTimerType(Qt::PreciseTimer);
  connect(probeTimer_, &QTimer::timeout, this, [this] {
    if (SerialPortNG1->Active()) enqueueQuery(protocol::kClockTestReply);
  });

  pumpTimer_->setSingleShot(true);
  pumpTimer_->setTimerType(Qt::PreciseTimer);
  connect(pumpTimer_, &QTimer::timeout, this, [this] { pump(); });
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

void Session::setPortName(const QString& name) { SerialPortNG1->setCommPort(name); }

void Session::queryClock(ClockTarget target) {
  if (target == ClockTarget::MainWindow) connection_->userSent();
  enqueueQuery(target == ClockTarget::MainWindow ? protocol::kClockReply
                                                 : protocol::kClockTestReply);
}

void Session::pollClock() {
  if (!SerialPortNG1->Active()) return;
  // One reply per query: a tick that would overtake a waiting query is skipped.
  lastPollAt_ = Steady::now();
  if (probeTimer_->isActive() || queue_->queryWaits(lastPollAt_) || queue_->queryQueued()) return;
  // The measurement may move the query to where the transmitter's second changes.
  if (const auto delay = measurement_->pollDelay(now()); delay.count() > 0) {
    probeTimer_->start(delay);
    return;
  }
  enqueueQuery(protocol::kClockTestReply);
}

void Session::queryConfiguration() {
  connection_->userSent();
  enqueueQuery(protocol::kConfigReply);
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

void Session::sendConfiguration(const QByteArray& frame) {
  connection_->userSent();
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    return;
  }
  queue_->push({frame, Frame::Kind::Plain, protocol::kNoReply});
  pump();
}

std::optional<QString> Session::setClock() {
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
  connection_->userSent();
  // Refused at once on a port that is not open: nothing waits to go out later.
  if (!SerialPortNG1->Active()) {
    connection_->sendRefused();
    return std::nullopt;
  }
  clockSet_->request();
  return std::nullopt;
}

bool Session::clockSetWaiting() const { return clockSet_->waiting(); }

int Session::clockSetReplans() const { return clockSet_->replans(); }

void Session::setPcClockFields(PcClockFields fields) { pcClockFields_ = std::move(fields); }

void Session::setReplyTextWidth(TextWidth width) {
  replyBuffer_ = std::make_unique<protocol::ReplyBuffer>(std::move(width));
}

QString Session::replyBufferText() const { return replyBuffer_->text(); }

ConnectionLine::Text Session::lineText() const { return connection_->text(); }

bool Session::reopening() const { return connection_->reopening(); }

QString Session::measurementText() const { return measurement_->text(); }

void Session::restartMeasurement() {
  if (measurement_->text().isEmpty()) return;
  measurement_->restart();
  emit measurementChanged();
}

void Session::pump() {
  if (sending_) return;  // a report raised inside a send comes back here
  sending_ = true;
  QPointer<Session> alive(this);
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
    case Frame::Kind::Query:
      requestMode_ = frame.mode;
      connection_->querySent(frame.mode);
      readBack_->querySent(frame.mode);
      if (frame.mode == protocol::kClockTestReply) measurement_->pollLeft(sendBegan);
      return;
    case Frame::Kind::Plain:
      readBack_->configurationSent(frame.bytes);
      return;
    case Frame::Kind::ClockSet:
      restartMeasurement();
      readBack_->clockSetSent(protocol::lineTimeOf(static_cast<int>(frame.bytes.size()),
                                                   SerialPortNG1->BaudRate()));
      return;
  }
}

protocol::PcClock Session::pcClockAtArrival(QDate* date) const {
  const QDateTime arrival = protocol::wallTimeOfArrival(SerialPortNG1->LastClusterFirstByteTime(),
                                                        Steady::now(), now());
  if (date != nullptr) *date = arrival.date();
  const QTime time = arrival.time();
  return {arrival.date().day(), time.hour(), time.minute(), time.second()};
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
      connection_->sendFailed(
          QCoreApplication::translate("ConnectionLine", "Zeitüberschreitung beim Senden"));
      return;
    case Code::WriteFailed:
      connection_->sendFailed(error.message);
      return;
    default:
      // The port's state shows on the line through its own events.
      return;
  }
}

bool Session::clusterEnds(const QByteArray& waiting) const {
  return protocol::replyComplete(waiting, protocol::expectedReplyLines(requestMode_));
}

void Session::SerialPortNG1RxClusterEvent(link::TSerialPortNG* sender) {
  replyBuffer_->clear();
  replyBuffer_->add(sender->ReadNextClusterAsString());
  QPointer<Session> alive(this);
  emit replyBufferChanged();
  if (!alive) return;
  QDate pcDate;
  const protocol::PcClock pcAtReply = pcClockAtArrival(&pcDate);
  if (requestMode_ == protocol::kClockTestReply) {
    if (const auto firstByte = SerialPortNG1->LastClusterFirstByteTime();
        firstByte && measurement_->replyCame(*replyBuffer_, *firstByte, Steady::now(), now())) {
      emit measurementChanged();
      if (!alive) return;
    }
  }
  if (readBack_->replyCame(requestMode_, *replyBuffer_, pcDate, pcAtReply)) {
    requestMode_ = protocol::kNoReply;
  } else if (const auto error = protocol::routeReply(*replyBuffer_, requestMode_, *targets_)) {
    emit replyFailed(*error);
    if (!alive) return;
  }
  queue_->replyRouted();
  connection_->replyRouted();
  pump();
}

}  // namespace tamrelo::session
