#include "serial_port_ng.h"

#include "serial_port_engine_p.h"

namespace tamrelo::link {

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

void TSerialPortNG::setBaudRate(int baud) { engine_->setLine(kBaudRateSetting, baud); }

int TSerialPortNG::DataBits() const { return engine_->dataBits; }

void TSerialPortNG::setDataBits(int bits) { engine_->setLine(kDataBitsSetting, bits); }

int TSerialPortNG::StopBits() const { return engine_->stopBits; }

void TSerialPortNG::setStopBits(int code) { engine_->setLine(kStopBitsSetting, code); }

int TSerialPortNG::ParityType() const { return engine_->parity; }

void TSerialPortNG::setParityType(int code) { engine_->setLine(kParitySetting, code); }

int TSerialPortNG::FlowControl() const { return engine_->flowControl; }

void TSerialPortNG::setFlowControl(int code) { engine_->setLine(kFlowControlSetting, code); }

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

bool TSerialPortNG::StripNullChars() const { return engine_->stripNullChars; }
void TSerialPortNG::setStripNullChars(bool strip) { engine_->stripNullChars = strip; }

bool TSerialPortNG::XTOAuto() const { return engine_->xtoAuto; }
void TSerialPortNG::setXTOAuto(bool on) { engine_->xtoAuto = on; }

void TSerialPortNG::SendString(const QByteArray& bytes) { engine_->send(bytes); }

QByteArray TSerialPortNG::ReadNextClusterAsString() { return engine_->takeOldestCluster(); }

std::optional<std::chrono::steady_clock::time_point> TSerialPortNG::LastClusterFirstByteTime() const {
  return engine_->lastFirstByteTime();
}

int TSerialPortNG::ClusterCount() const { return engine_->clusterCount(); }

}  // namespace tamrelo::link
