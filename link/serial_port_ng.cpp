/*
 * Turns the component's calls into work for one SerialPortEngine, which holds the settings, the
 * open device and the queue of received clusters. Port name and DTR are compared and stored here
 * and then acted on, while line settings go through setLine, which checks them before storing.
 * LastClusterFirstByteTime speaks of the latest ReadNextClusterAsString, so it must be asked
 * before the next take.
 */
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

// Defaulted here because unique_ptr needs the complete SerialPortEngine to delete it, and the
// header only declares that class.
TSerialPortNG::~TSerialPortNG() = default;

QString TSerialPortNG::CommPort() const { return engine_->commPort; }

void TSerialPortNG::setCommPort(const QString& name) {
  // The name is cut before the comparison, so two names that differ only after character 255 count
  // as the same and do not reopen the port.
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
  // A repeated false on a closed port ends here, without a second Closed report.
  if (active == engine_->isOpen()) return;
  if (active) {
    engine_->open();
  } else {
    // Reached only when Closed was the last state recorded but the device is open.
    engine_->close();
  }
}

int TSerialPortNG::BaudRate() const { return engine_->line.baudRate; }

// The rate also moves the per-byte delay: 19200 baud gives 10560000 / 19200 = 550 µs, so 100
// waiting bytes get 55 + 250 = 305 ms.
void TSerialPortNG::setBaudRate(int baud) { engine_->setLine(kBaudRateSetting, baud); }

int TSerialPortNG::DataBits() const { return engine_->line.dataBits; }

void TSerialPortNG::setDataBits(int bits) { engine_->setLine(kDataBitsSetting, bits); }

StopBits TSerialPortNG::StopBits() const { return engine_->line.stopBits; }

// Inside the parameter list StopBits would name the member function, hence the link:: prefix;
// setFlowControl needs it for the same reason.
void TSerialPortNG::setStopBits(link::StopBits stopBits) {
  engine_->setLine(kStopBitsSetting, stopBits);
}

Parity TSerialPortNG::ParityType() const { return engine_->line.parity; }

void TSerialPortNG::setParityType(Parity parity) { engine_->setLine(kParitySetting, parity); }

FlowControl TSerialPortNG::FlowControl() const { return engine_->line.flowControl; }

void TSerialPortNG::setFlowControl(link::FlowControl flow) {
  engine_->setLine(kFlowControlSetting, flow);
}

bool TSerialPortNG::DTRState() const { return engine_->dtr; }

void TSerialPortNG::setDTRState(bool on) {
  if (store(engine_->dtr, on)) engine_->applyDtr();
}

int TSerialPortNG::ErrorNoise() const { return engine_->errorNoise; }
void TSerialPortNG::setErrorNoise(int mask) { engine_->errorNoise = mask; }

void TSerialPortNG::SendString(const QByteArray& bytes) { engine_->send(bytes); }

QByteArray TSerialPortNG::ReadNextClusterAsString() { return engine_->takeOldestCluster(); }

std::optional<std::chrono::steady_clock::time_point> TSerialPortNG::LastClusterFirstByteTime() const {
  return engine_->lastFirstByteTime();
}

int TSerialPortNG::ClusterCount() const { return engine_->clusterCount(); }

}  // namespace tamrelo::link
