#include "serial_port_ng.h"

#include "cluster_rule.h"
#include "device_access.h"
#include "port_name.h"
#include "serial_settings.h"

#include <QPointer>
#include <QSerialPort>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

namespace tamrelo::link {
namespace {

using Clock = std::chrono::steady_clock;
using Code = ProcessError::Code;
using Place = ProcessError::Place;

constexpr int kDefaultBaudRate = 9600;
constexpr int kDefaultDataBits = 8;
constexpr int kDefaultErrorNoise = 255;
constexpr int kDefaultCharDelayUs = 1100;
constexpr int kDefaultExtraDelayMs = 250;
constexpr int kDefaultClusterSizeBytes = 3072;
constexpr int kDefaultQueueSizeBytes = 4096;
constexpr int kFlowControlHardware = 1;

// A line that reports more errors than this within kErrorWindow is treated as gone:
// a device left open after a hang-up would otherwise report errors without end.
constexpr int kMaxLineErrorsPerWindow = 20;
constexpr auto kErrorWindow = std::chrono::seconds(1);

Code codeForQtError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::DeviceNotFoundError: return Code::NotFound;
    case QSerialPort::PermissionError: return Code::PermissionDenied;
    case QSerialPort::OpenError: return Code::OpenFailed;
    case QSerialPort::WriteError: return Code::WriteFailed;
    case QSerialPort::ReadError: return Code::ReadFailed;
    case QSerialPort::ResourceError: return Code::HungUp;
    case QSerialPort::UnsupportedOperationError: return Code::SettingsRejected;
    case QSerialPort::TimeoutError: return Code::WriteTimedOut;
    case QSerialPort::NotOpenError: return Code::NotOpen;
    case QSerialPort::NoError:
    case QSerialPort::UnknownError: break;
  }
  return Code::Unknown;
}

// The OS's reason alone: whoever shows it names the port already.
QString withoutDevice(const QString& message, const QString& device) {
  const QString prefix = device + QStringLiteral(": ");
  return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

int clampToInt(qint64 value) {
  return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

}  // namespace

class SerialPortEngine {
 public:
  explicit SerialPortEngine(TSerialPortNG* owner);
  ~SerialPortEngine();
  SerialPortEngine(const SerialPortEngine&) = delete;
  SerialPortEngine& operator=(const SerialPortEngine&) = delete;

  void open();
  void close();
  bool isOpen() const { return port_.isOpen(); }
  std::uint64_t openings = 0;  // successful opens so far
  void send(const QByteArray& bytes);
  QByteArray takeOldestCluster();
  std::optional<Clock::time_point> lastFirstByteTime() const { return lastFirstByteTime_; }
  int clusterCount() const { return static_cast<int>(clusters_.size()); }

  // Line settings: stored, and applied at once while open.
  void applyBaudRate();
  void applyDataBits();
  void applyStopBits();
  void applyParity();
  void applyFlowControl();
  void applyDtr();
  void applyRts();
  void applyClusterLimits();
  void applyRxQueueSize();

  void report(Place place, Code code, ProcessError::Severity severity, const QString& message);
  void notifyState(PortState::Kind kind, Code code = Code::Unknown, const QString& message = {});
  // True once a close on request has been reported and nothing has happened since.
  bool closedReported() const { return lastState_ == PortState::Kind::Closed; }

  QString commPort = QStringLiteral("COM1");
  int baudRate = kDefaultBaudRate;
  int dataBits = kDefaultDataBits;
  int stopBits = 0;
  int parity = 0;
  int flowControl = 0;
  bool dtr = true;
  bool rts = true;
  int errorNoise = kDefaultErrorNoise;
  int rtoCharDelayUs = kDefaultCharDelayUs;
  int rtoExtraDelayMs = kDefaultExtraDelayMs;
  int clusterSize = kDefaultClusterSizeBytes;
  int wtoCharDelayUs = kDefaultCharDelayUs;
  int wtoExtraDelayMs = kDefaultExtraDelayMs;
  int rxQueueSize = kDefaultQueueSizeBytes;
  int txQueueSize = kDefaultQueueSizeBytes;
  bool stripNullChars = false;
  bool readRequest = false;
  bool xtoAuto = true;

 private:
  // Qt errors raised while we call Qt ourselves come back through return values.
  struct QuietQt {
    explicit QuietQt(SerialPortEngine* e) : engine(e) { ++engine->quietQt_; }
    ~QuietQt() { --engine->quietQt_; }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;
    SerialPortEngine* engine;
  };

  void look(bool receiveError = false);
  void takeCluster();
  void scheduleDelivery();
  void deliver();
  void onQtError(QSerialPort::SerialPortError error);
  bool errorFlood();
  void hangUp(const QString& reason);
  void onWriteDeadline();
  bool setDtrNow(std::vector<ProcessError>* reports);
  bool setRtsNow(std::vector<ProcessError>* reports);
  void flush(const std::vector<ProcessError>& reports);

  TSerialPortNG* owner_;
  QSerialPort port_;
  QTimer clusterTimer_;
  QTimer writeTimer_;
  std::unique_ptr<DeviceClaim> claim_;
  ClusterRule rule_;
  struct Cluster {
    QByteArray bytes;
    Clock::time_point firstByteTime;
  };
  std::deque<Cluster> clusters_;
  std::optional<Clock::time_point> lastFirstByteTime_;
  int owedEvents_ = 0;
  bool inHandler_ = false;
  bool deliveryScheduled_ = false;
  bool hangUpPending_ = false;
  bool destroying_ = false;
  int quietQt_ = 0;
  Clock::time_point errorWindowStart_{};
  int errorsInWindow_ = 0;
  PortState::Kind lastState_ = PortState::Kind::Closed;
};

SerialPortEngine::SerialPortEngine(TSerialPortNG* owner) : owner_(owner) {
  clusterTimer_.setSingleShot(true);
  clusterTimer_.setTimerType(Qt::PreciseTimer);
  writeTimer_.setSingleShot(true);
  writeTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&port_, &QSerialPort::readyRead, &port_, [this] { look(); });
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError e) { onQtError(e); });
  QObject::connect(&clusterTimer_, &QTimer::timeout, &clusterTimer_, [this] { look(); });
  QObject::connect(&writeTimer_, &QTimer::timeout, &writeTimer_, [this] { onWriteDeadline(); });
}

SerialPortEngine::~SerialPortEngine() {
  destroying_ = true;
  QObject::disconnect(&port_, nullptr, nullptr, nullptr);
  close();
}

void SerialPortEngine::report(Place place, Code code, ProcessError::Severity severity,
                              const QString& message) {
  if (destroying_ || (errorNoise & severity) == 0) return;
  const auto handler = owner_->OnProcessError;  // a copy: the handler may replace itself
  if (handler) handler(owner_, ProcessError{place, code, severity, message});
}

void SerialPortEngine::notifyState(PortState::Kind kind, Code code, const QString& message) {
  lastState_ = kind;
  if (destroying_) return;
  const auto handler = owner_->OnStateEvent;  // a copy: the handler may replace itself
  if (handler) handler(owner_, PortState{kind, code, message});
}

void SerialPortEngine::flush(const std::vector<ProcessError>& reports) {
  QPointer<TSerialPortNG> alive(owner_);
  for (const ProcessError& r : reports) {
    if (!alive) return;
    report(r.place, r.code, r.severity, r.message);
  }
}

void SerialPortEngine::open() {
  if (port_.isOpen()) return;
  const QString device = deviceNameForCommPort(commPort);
  DeviceClaim::Failure failure;
  std::unique_ptr<DeviceClaim> claim = DeviceClaim::acquire(device, &failure);
  if (!claim) {
    report(Place::Open, failure.code, ProcessError::kError, failure.message);
    notifyState(PortState::Kind::OpenFailed, failure.code, withoutDevice(failure.message, device));
    return;
  }
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    port_.setPortName(device);
    // Values were checked by the setters; a closed port only stores them.
    port_.setBaudRate(baudRate);
    port_.setDataBits(qtDataBits(dataBits).value_or(QSerialPort::Data8));
    port_.setStopBits(qtStopBits(stopBits).value_or(QSerialPort::OneStop));
    port_.setParity(qtParity(parity).value_or(QSerialPort::NoParity));
    port_.setFlowControl(qtFlowControl(flowControl).value_or(QSerialPort::NoFlowControl));
    // Qt's buffer plays the driver's receive queue; the kernel holds what does not fit.
    port_.setReadBufferSize(rxQueueSize);
    if (!port_.open(QIODevice::ReadWrite)) {
      reports.push_back({Place::Open, codeForQtError(port_.error()), ProcessError::kError,
                         port_.errorString()});
    }
  }
  if (!port_.isOpen()) {
    QPointer<TSerialPortNG> alive(owner_);
    flush(reports);
    if (alive && !reports.empty()) {
      notifyState(PortState::Kind::OpenFailed, reports.front().code, reports.front().message);
    }
    return;
  }
  ++openings;
  {
    QuietQt quiet(this);
    claim_ = std::move(claim);
    hangUpPending_ = false;
    errorsInWindow_ = 0;
    setDtrNow(&reports);
    setRtsNow(&reports);
    rule_.setLimits({rtoCharDelayUs, rtoExtraDelayMs, clusterSize});
    rule_.restart();
    // Bytes that waited before the open come out at this first look.
    port_.waitForReadyRead(0);
  }
  look();
  QPointer<TSerialPortNG> alive(owner_);
  flush(reports);
  if (alive && port_.isOpen()) notifyState(PortState::Kind::Opened);
}

void SerialPortEngine::close() {
  clusterTimer_.stop();
  writeTimer_.stop();
  hangUpPending_ = false;
  if (port_.isOpen()) {
    QuietQt quiet(this);
    port_.clear(QSerialPort::AllDirections);
    port_.close();
  }
  claim_.reset();
}

bool SerialPortEngine::setDtrNow(std::vector<ProcessError>* reports) {
  if (port_.setDataTerminalReady(dtr)) return true;
  // A pseudo-terminal has no modem lines; the port works all the same.
  reports->push_back({Place::ModemLines, Code::ModemLinesUnsupported, ProcessError::kWarning,
                      QStringLiteral("DTR: ") + port_.errorString()});
  return false;
}

bool SerialPortEngine::setRtsNow(std::vector<ProcessError>* reports) {
  // With RTS/CTS flow control the driver drives RTS itself.
  if (flowControl == kFlowControlHardware || port_.setRequestToSend(rts)) return true;
  reports->push_back({Place::ModemLines, Code::ModemLinesUnsupported, ProcessError::kWarning,
                      QStringLiteral("RTS: ") + port_.errorString()});
  return false;
}

void SerialPortEngine::look(bool receiveError) {
  if (!port_.isOpen() || hangUpPending_) return;
  const int waiting = clampToInt(port_.bytesAvailable());
  const Clock::time_point now = Clock::now();
  if (rule_.look(waiting, now, receiveError)) {
    takeCluster();
    return;
  }
  if (waiting == 0) {
    clusterTimer_.stop();
    return;
  }
  // Wake up the moment the rule allows, not at the next periodic pass.
  clusterTimer_.start(rule_.timerWaitMs(waiting, now));
}

void SerialPortEngine::takeCluster() {
  clusterTimer_.stop();
  QByteArray bytes = port_.readAll();
  // Bytes that no look has seen (taken at a hang-up) came just now, as far as we know.
  const Clock::time_point firstByte = rule_.firstByteTime().value_or(Clock::now());
  rule_.taken();
  if (stripNullChars) bytes.replace('\0', QByteArray());
  if (bytes.isEmpty()) return;
  clusters_.push_back({std::move(bytes), firstByte});
  ++owedEvents_;
  scheduleDelivery();
}

void SerialPortEngine::scheduleDelivery() {
  if (owedEvents_ == 0 || inHandler_ || deliveryScheduled_) return;
  deliveryScheduled_ = true;
  // Queued, so that the handler never runs inside Qt's signal emission or our own
  // call chain, and a nested event loop in it cannot re-enter it.
  QMetaObject::invokeMethod(owner_, [this] { deliver(); }, Qt::QueuedConnection);
}

void SerialPortEngine::deliver() {
  deliveryScheduled_ = false;
  if (owedEvents_ == 0 || inHandler_) return;
  --owedEvents_;
  const auto handler = owner_->OnRxClusterEvent;  // a copy: the owner may die in the call
  if (handler) {
    QPointer<TSerialPortNG> alive(owner_);
    struct Reentry {
      SerialPortEngine* engine;
      QPointer<TSerialPortNG>& alive;
      ~Reentry() {
        if (!alive) return;
        engine->inHandler_ = false;
        engine->scheduleDelivery();
      }
    } reentry{this, alive};
    inHandler_ = true;
    handler(owner_);
    return;
  }
  scheduleDelivery();
}

QByteArray SerialPortEngine::takeOldestCluster() {
  if (clusters_.empty()) {
    lastFirstByteTime_.reset();
    return QByteArray();
  }
  QByteArray bytes = std::move(clusters_.front().bytes);
  lastFirstByteTime_ = clusters_.front().firstByteTime;
  clusters_.pop_front();
  return bytes;
}

bool SerialPortEngine::errorFlood() {
  const Clock::time_point now = Clock::now();
  if (now - errorWindowStart_ > kErrorWindow) {
    errorWindowStart_ = now;
    errorsInWindow_ = 0;
  }
  return ++errorsInWindow_ > kMaxLineErrorsPerWindow;
}

void SerialPortEngine::onQtError(QSerialPort::SerialPortError error) {
  if (error == QSerialPort::NoError || quietQt_ > 0 || !port_.isOpen() || hangUpPending_) return;
  // Qt fills the error string from errno, which after a hang-up still holds whatever
  // an earlier call left there: a hang-up is described in our own words instead.
  const QString message = port_.errorString();
  if (deviceHungUp(port_.handle(), error == QSerialPort::ResourceError)) {
    hangUp(QStringLiteral("the line hung up: the device went away"));
    return;
  }
  if (errorFlood()) {
    hangUp(QStringLiteral("more than %1 line errors within %2 ms, the last: %3")
               .arg(kMaxLineErrorsPerWindow)
               .arg(std::chrono::milliseconds(kErrorWindow).count())
               .arg(message));
    return;
  }
  Code code = codeForQtError(error);
  Place place = Place::Read;
  if (code == Code::WriteFailed || (code == Code::HungUp && port_.bytesToWrite() > 0)) {
    place = Place::Write;
    code = Code::WriteFailed;
  } else {
    code = Code::ReadFailed;
    look(true);  // a receive error closes the cluster that is being collected
  }
  report(place, code, ProcessError::kError, message);
}

void SerialPortEngine::hangUp(const QString& reason) {
  hangUpPending_ = true;
  clusterTimer_.stop();
  writeTimer_.stop();
  // Closed from the event loop: Qt is still inside its own notifier right now, with
  // its read buffer half updated, so nothing may be read from it here.
  QMetaObject::invokeMethod(
      &port_,
      [this, reason] {
        if (!hangUpPending_) return;
        // A reply that arrived before the hang-up is delivered, not discarded by the close.
        if (port_.bytesAvailable() > 0) takeCluster();
        close();
        report(Place::Close, Code::HungUp, ProcessError::kError, reason);
        notifyState(PortState::Kind::HungUp, Code::HungUp, reason);
      },
      Qt::QueuedConnection);
}

void SerialPortEngine::send(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  if (!port_.isOpen() || hangUpPending_) {
    report(Place::Write, Code::NotOpen, ProcessError::kNotice,
           QStringLiteral("send of %1 bytes on a closed port").arg(bytes.size()));
    return;
  }
  if (port_.bytesToWrite() > 0 || bytesLeftInDriver(port_.handle()) > 0) {
    report(Place::Write, Code::WriteBusy, ProcessError::kNotice,
           QStringLiteral("send of %1 bytes dropped: the previous send is still going out")
               .arg(bytes.size()));
    return;
  }
  if (port_.write(bytes) != bytes.size()) {
    report(Place::Write, Code::WriteFailed, ProcessError::kError, port_.errorString());
    return;
  }
  const std::int64_t timeoutMs =
      std::int64_t{bytes.size()} * wtoCharDelayUs / 1000 + wtoExtraDelayMs;
  writeTimer_.start(static_cast<int>(timeoutMs > INT32_MAX ? INT32_MAX : timeoutMs));
}

void SerialPortEngine::onWriteDeadline() {
  if (!port_.isOpen()) return;
  const qint64 left = port_.bytesToWrite() + bytesLeftInDriver(port_.handle());
  if (left == 0) return;
  {
    QuietQt quiet(this);
    port_.clear(QSerialPort::Output);
  }
  report(Place::Write, Code::WriteTimedOut, ProcessError::kError,
         QStringLiteral("write time-out: %1 bytes not sent").arg(left));
}

void SerialPortEngine::applyBaudRate() {
  if (!port_.isOpen()) return;
  QuietQt quiet(this);
  if (!port_.setBaudRate(baudRate)) {
    report(Place::Settings, Code::SettingsRejected, ProcessError::kError, port_.errorString());
  }
}

void SerialPortEngine::applyDataBits() {
  if (!port_.isOpen()) return;
  QuietQt quiet(this);
  if (!port_.setDataBits(*qtDataBits(dataBits))) {
    report(Place::Settings, Code::SettingsRejected, ProcessError::kError, port_.errorString());
  }
}

void SerialPortEngine::applyStopBits() {
  if (!port_.isOpen()) return;
  QuietQt quiet(this);
  if (!port_.setStopBits(*qtStopBits(stopBits))) {
    report(Place::Settings, Code::SettingsRejected, ProcessError::kError, port_.errorString());
  }
}

void SerialPortEngine::applyParity() {
  if (!port_.isOpen()) return;
  QuietQt quiet(this);
  if (!port_.setParity(*qtParity(parity))) {
    report(Place::Settings, Code::SettingsRejected, ProcessError::kError, port_.errorString());
  }
}

void SerialPortEngine::applyFlowControl() {
  if (!port_.isOpen()) return;
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    if (!port_.setFlowControl(*qtFlowControl(flowControl))) {
      reports.push_back({Place::Settings, Code::SettingsRejected, ProcessError::kError,
                         port_.errorString()});
    } else {
      setRtsNow(&reports);  // leaving RTS/CTS hands RTS back to us
    }
  }
  flush(reports);
}

void SerialPortEngine::applyDtr() {
  if (!port_.isOpen()) return;
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    setDtrNow(&reports);
  }
  flush(reports);
}

void SerialPortEngine::applyRts() {
  if (!port_.isOpen()) return;
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    setRtsNow(&reports);
  }
  flush(reports);
}

void SerialPortEngine::applyClusterLimits() {
  rule_.setLimits({rtoCharDelayUs, rtoExtraDelayMs, clusterSize});
  look();
}

void SerialPortEngine::applyRxQueueSize() {
  port_.setReadBufferSize(rxQueueSize);
  look();
}

// ---------------------------------------------------------------------------------

namespace {

// Stores `value` into `field` when it differs; true when it changed.
template <typename T>
bool store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

TSerialPortNG::TSerialPortNG(QObject* owner)
    : QObject(owner), engine_(std::make_unique<SerialPortEngine>(this)) {}

TSerialPortNG::~TSerialPortNG() = default;

QString TSerialPortNG::CommPort() const { return engine_->commPort; }

void TSerialPortNG::setCommPort(const QString& name) {
  if (!store(engine_->commPort, name.left(kMaxCommPortChars))) return;
  if (engine_->isOpen()) {
    engine_->close();
    engine_->open();
  }
}

bool TSerialPortNG::Active() const { return engine_->isOpen(); }

std::uint64_t TSerialPortNG::OpenCount() const { return engine_->openings; }

void TSerialPortNG::setActive(bool active) {
  if (!active && !engine_->closedReported()) {
    // Reported even when an open had failed: whoever retries must know to stop.
    engine_->close();
    engine_->notifyState(PortState::Kind::Closed);
    return;
  }
  if (active == engine_->isOpen()) return;
  if (active) {
    engine_->open();
  } else {
    engine_->close();
  }
}

int TSerialPortNG::BaudRate() const { return engine_->baudRate; }

void TSerialPortNG::setBaudRate(int baud) {
  if (baud <= 0) {
    engine_->report(ProcessError::Place::Settings, ProcessError::Code::SettingsRejected,
                    ProcessError::kError, QStringLiteral("BaudRate %1 is not a rate").arg(baud));
    return;
  }
  if (!store(engine_->baudRate, baud)) return;
  if (engine_->xtoAuto) {
    const int us = *charDelayUsForBaud(baud);
    engine_->rtoCharDelayUs = us;
    engine_->wtoCharDelayUs = us;
    engine_->applyClusterLimits();
  }
  engine_->applyBaudRate();
}

int TSerialPortNG::DataBits() const { return engine_->dataBits; }

void TSerialPortNG::setDataBits(int bits) {
  if (!qtDataBits(bits)) {
    engine_->report(ProcessError::Place::Settings, ProcessError::Code::SettingsRejected,
                    ProcessError::kError, QStringLiteral("DataBits %1 is not 5..8").arg(bits));
    return;
  }
  if (store(engine_->dataBits, bits)) engine_->applyDataBits();
}

int TSerialPortNG::StopBits() const { return engine_->stopBits; }

void TSerialPortNG::setStopBits(int code) {
  if (!qtStopBits(code)) {
    engine_->report(ProcessError::Place::Settings, ProcessError::Code::SettingsRejected,
                    ProcessError::kError, QStringLiteral("StopBits %1 is not 0..2").arg(code));
    return;
  }
  if (store(engine_->stopBits, code)) engine_->applyStopBits();
}

int TSerialPortNG::ParityType() const { return engine_->parity; }

void TSerialPortNG::setParityType(int code) {
  if (!qtParity(code)) {
    engine_->report(ProcessError::Place::Settings, ProcessError::Code::SettingsRejected,
                    ProcessError::kError, QStringLiteral("ParityType %1 is not 0..4").arg(code));
    return;
  }
  if (store(engine_->parity, code)) engine_->applyParity();
}

int TSerialPortNG::FlowControl() const { return engine_->flowControl; }

void TSerialPortNG::setFlowControl(int code) {
  if (!qtFlowControl(code)) {
    engine_->report(ProcessError::Place::Settings, ProcessError::Code::SettingsRejected,
                    ProcessError::kError, QStringLiteral("FlowControl %1 is not 0..2").arg(code));
    return;
  }
  if (store(engine_->flowControl, code)) engine_->applyFlowControl();
}

bool TSerialPortNG::DTRState() const { return engine_->dtr; }

void TSerialPortNG::setDTRState(bool on) {
  if (store(engine_->dtr, on)) engine_->applyDtr();
}

bool TSerialPortNG::RTSState() const { return engine_->rts; }

void TSerialPortNG::setRTSState(bool on) {
  if (store(engine_->rts, on)) engine_->applyRts();
}

int TSerialPortNG::ErrorNoise() const { return engine_->errorNoise; }
void TSerialPortNG::setErrorNoise(int mask) { engine_->errorNoise = mask; }

int TSerialPortNG::RTOCharDelayTime() const { return engine_->rtoCharDelayUs; }

void TSerialPortNG::setRTOCharDelayTime(int us) {
  if (us >= 0 && store(engine_->rtoCharDelayUs, us)) engine_->applyClusterLimits();
}

int TSerialPortNG::RTOExtraDelayTime() const { return engine_->rtoExtraDelayMs; }

void TSerialPortNG::setRTOExtraDelayTime(int ms) {
  if (ms >= 0 && store(engine_->rtoExtraDelayMs, ms)) engine_->applyClusterLimits();
}

int TSerialPortNG::ClusterSize() const { return engine_->clusterSize; }

void TSerialPortNG::setClusterSize(int bytes) {
  if (bytes >= 1 && store(engine_->clusterSize, bytes)) engine_->applyClusterLimits();
}

int TSerialPortNG::WTOCharDelayTime() const { return engine_->wtoCharDelayUs; }
void TSerialPortNG::setWTOCharDelayTime(int us) {
  if (us >= 0) engine_->wtoCharDelayUs = us;
}

int TSerialPortNG::WTOExtraDelayTime() const { return engine_->wtoExtraDelayMs; }
void TSerialPortNG::setWTOExtraDelayTime(int ms) {
  if (ms >= 0) engine_->wtoExtraDelayMs = ms;
}

int TSerialPortNG::RxQueueSize() const { return engine_->rxQueueSize; }

void TSerialPortNG::setRxQueueSize(int bytes) {
  if (bytes >= 1 && store(engine_->rxQueueSize, bytes)) engine_->applyRxQueueSize();
}

int TSerialPortNG::TxQueueSize() const { return engine_->txQueueSize; }
void TSerialPortNG::setTxQueueSize(int bytes) {
  if (bytes >= 1) engine_->txQueueSize = bytes;
}

bool TSerialPortNG::StripNullChars() const { return engine_->stripNullChars; }
void TSerialPortNG::setStripNullChars(bool strip) { engine_->stripNullChars = strip; }

bool TSerialPortNG::ReadRequest() const { return engine_->readRequest; }
void TSerialPortNG::setReadRequest(bool on) { engine_->readRequest = on; }

bool TSerialPortNG::XTOAuto() const { return engine_->xtoAuto; }
void TSerialPortNG::setXTOAuto(bool on) { engine_->xtoAuto = on; }

void TSerialPortNG::SendString(const QByteArray& bytes) { engine_->send(bytes); }

QByteArray TSerialPortNG::ReadNextClusterAsString() { return engine_->takeOldestCluster(); }

std::optional<std::chrono::steady_clock::time_point> TSerialPortNG::LastClusterFirstByteTime() const {
  return engine_->lastFirstByteTime();
}

int TSerialPortNG::ClusterCount() const { return engine_->clusterCount(); }

}  // namespace tamrelo::link
