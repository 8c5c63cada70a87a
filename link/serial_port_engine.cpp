#include "serial_port_engine_p.h"

#include "link_log.h"
#include "port_name.h"
#include "qt_errors.h"

#include <QPointer>

#include <type_traits>

namespace tamrelo::link {
namespace {

using Clock = std::chrono::steady_clock;
using Code = ProcessError::Code;
using Place = ProcessError::Place;

// A line that reports more errors than this within kErrorWindow is treated as gone:
// a device left open after a hang-up would otherwise report errors without end.
constexpr int kMaxLineErrorsPerWindow = 20;
constexpr auto kErrorWindow = std::chrono::seconds(1);

// The OS's reason alone: whoever shows it names the port already.
QString withoutDevice(const QString& message, const QString& device) {
  const QString prefix = device + QStringLiteral(": ");
  return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

int clampToInt(qint64 value) {
  return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

}  // namespace

const LineSetting<int> kBaudRateSetting{
    "BaudRate", "a rate", &LineSettings::baudRate, [](int baud) { return baud > 0; },
    [](QSerialPort& port, int baud) { return port.setBaudRate(baud); }, /*setsByteTime=*/true};
const LineSetting<int> kDataBitsSetting{
    "DataBits", "5..8", &LineSettings::dataBits,
    [](int bits) { return qtDataBits(bits).has_value(); },
    [](QSerialPort& port, int bits) { return port.setDataBits(*qtDataBits(bits)); }};
const LineSetting<StopBits> kStopBitsSetting{
    "StopBits", "a number of stop bits", &LineSettings::stopBits,
    [](StopBits stop) { return qtStopBits(stop).has_value(); },
    [](QSerialPort& port, StopBits stop) { return port.setStopBits(*qtStopBits(stop)); }};
const LineSetting<Parity> kParitySetting{
    "ParityType", "a parity", &LineSettings::parity,
    [](Parity parity) { return qtParity(parity).has_value(); },
    [](QSerialPort& port, Parity parity) { return port.setParity(*qtParity(parity)); }};
const LineSetting<FlowControl> kFlowControlSetting{
    "FlowControl", "a flow control", &LineSettings::flowControl,
    [](FlowControl flow) { return qtFlowControl(flow).has_value(); },
    [](QSerialPort& port, FlowControl flow) { return port.setFlowControl(*qtFlowControl(flow)); },
    /*setsByteTime=*/false, /*reassertsRts=*/true};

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
  const ProcessError error{place, code, severity, message};
  linelog::report(commPort, error);
  if (destroying_ || (errorNoise & severity) == 0) return;
  emit owner_->OnProcessError(error);
}

void SerialPortEngine::notifyState(PortState::Kind kind, Code code, const QString& message) {
  lastState_ = kind;
  if (destroying_) return;
  pendingStates_.push_back(PortState{kind, code, message});
  if (raisingState_) return;  // the loop below raises it once the current one is heard
  raisingState_ = true;
  QPointer<TSerialPortNG> alive(owner_);
  while (!pendingStates_.empty()) {
    const PortState state = std::move(pendingStates_.front());
    pendingStates_.pop_front();
    emit owner_->OnStateEvent(state);
    if (!alive) return;
  }
  raisingState_ = false;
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
    // The setters stored only values that have a meaning; a closed port only stores them.
    port_.setBaudRate(line.baudRate);
    port_.setDataBits(*qtDataBits(line.dataBits));
    port_.setStopBits(*qtStopBits(line.stopBits));
    port_.setParity(*qtParity(line.parity));
    port_.setFlowControl(*qtFlowControl(line.flowControl));
    // Qt's buffer plays the driver's receive queue; the kernel holds what does not fit.
    port_.setReadBufferSize(kRxQueueSizeBytes);
    if (!port_.open(QIODevice::ReadWrite)) {
      reports.push_back({Place::Open, openFailureCode(port_.error(), kThisPlatform), ProcessError::kError,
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
  device_ = device;
  linelog::opened(commPort, device);
  {
    QuietQt quiet(this);
    claim_ = std::move(claim);
    hangUpPending_ = false;
    errorsInWindow_ = 0;
    setDtrNow(&reports);
    raiseRtsNow(&reports);
    rule_.setLimits(clusterLimits());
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
    linelog::closed(device_);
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

bool SerialPortEngine::raiseRtsNow(std::vector<ProcessError>* reports) {
  // With RTS/CTS flow control the driver drives RTS itself.
  if (line.flowControl == FlowControl::RtsCts || port_.setRequestToSend(true)) return true;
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
  if (const auto ends = owner_->ClusterEnds; ends && ends(port_.peek(waiting))) {
    takeCluster();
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
  if (bytes.isEmpty()) return;
  linelog::received(bytes, firstByte);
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
  if (deviceHungUp(port_.handle(), errorMayMeanDeviceGone(error, kThisPlatform))) {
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
  Code code = lineErrorCode(error);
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
  linelog::sent(bytes);
  const std::int64_t timeoutMs = std::int64_t{bytes.size()} * charDelayUs / 1000 + kExtraDelayMs;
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

template <typename T>
void SerialPortEngine::setLine(const LineSetting<T>& setting, T value) {
  if (!setting.valid(value)) {
    report(Place::Settings, Code::SettingsRejected, ProcessError::kError,
           QStringLiteral("%1 %2 is not %3")
               .arg(QLatin1String(setting.property))
               .arg(static_cast<int>(value))
               .arg(QLatin1String(setting.expected)));
    return;
  }
  T& stored = line.*setting.stored;
  if (stored == value) return;
  stored = value;
  if constexpr (std::is_same_v<T, int>) {
    if (setting.setsByteTime) {
      charDelayUs = *charDelayUsForBaud(value);
      rule_.setLimits(clusterLimits());
      look();  // bytes that waited may close under the new limit
    }
  }
  if (!port_.isOpen()) return;
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    if (!setting.apply(port_, value)) {
      reports.push_back({Place::Settings, Code::SettingsRejected, ProcessError::kError,
                         port_.errorString()});
    } else if (setting.reassertsRts) {
      raiseRtsNow(&reports);
    }
  }
  flush(reports);
}

template void SerialPortEngine::setLine(const LineSetting<int>&, int);
template void SerialPortEngine::setLine(const LineSetting<StopBits>&, StopBits);
template void SerialPortEngine::setLine(const LineSetting<Parity>&, Parity);
template void SerialPortEngine::setLine(const LineSetting<FlowControl>&, FlowControl);

void SerialPortEngine::applyDtr() {
  if (!port_.isOpen()) return;
  std::vector<ProcessError> reports;
  {
    QuietQt quiet(this);
    setDtrNow(&reports);
  }
  flush(reports);
}

}  // namespace tamrelo::link
