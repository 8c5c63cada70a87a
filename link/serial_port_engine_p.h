#pragma once

// The engine behind TSerialPortNG: the open device, its line settings and modem lines,
// received bytes gathered into clusters and handed over, the watch for a line that is
// gone, and the send deadline. Private to link/: callers see serial_port_ng.h only.

#include "cluster_rule.h"
#include "device_access.h"
#include "line_settings.h"
#include "serial_port_ng.h"
#include "serial_settings.h"

#include <QByteArray>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tamrelo::link {

using Clock = std::chrono::steady_clock;
using Code = ProcessError::Code;
using Place = ProcessError::Place;

// Fixed parts of the cluster rule and the write time-out, and the queue sizes. The
// per-byte delay follows the baud rate (charDelayUsForBaud).
constexpr int kExtraDelayMs = 250;
constexpr int kClusterSizeBytes = 3072;
constexpr int kRxQueueSizeBytes = 4096;
constexpr int kDefaultErrorNoise = 255;

class SerialPortEngine;

// One line setting that differs from the others only in what it applies: its name and
// range for a report, where it is stored, and the Qt call that puts it into force.
template <typename T>
struct LineSetting {
  const char* property;
  const char* expected;  // what a rejected value "is not"
  T LineSettings::*stored;
  bool (*valid)(T value);
  bool (*apply)(QSerialPort& port, T value);
  // A new baud rate changes a byte's time on the line, and so the cluster rule's and
  // the send deadline's per-byte delay.
  bool setsByteTime = false;
  // Leaving RTS/CTS flow control hands RTS back to the program, which raises it again.
  bool reassertsRts = false;
};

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

  // A line setting from the table below: checked, stored, and applied at once while
  // open. Out of range, it is reported and the stored value stays.
  template <typename T>
  void setLine(const LineSetting<T>& setting, T value);
  void applyDtr();

  void report(Place place, Code code, ProcessError::Severity severity, const QString& message);
  void notifyState(PortState::Kind kind, Code code = Code::Unknown, const QString& message = {});
  // True once a close on request has been reported and nothing has happened since.
  bool closedReported() const { return lastState_ == PortState::Kind::Closed; }

  QString commPort = QStringLiteral("COM1");
  LineSettings line = kTransmitterLine;
  bool dtr = true;
  int errorNoise = kDefaultErrorNoise;
  // Microseconds a byte adds to the cluster rule's wait and to the write time-out.
  int charDelayUs = *charDelayUsForBaud(kTransmitterLine.baudRate);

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
  bool raiseRtsNow(std::vector<ProcessError>* reports);
  void flush(const std::vector<ProcessError>& reports);
  ClusterRule::Limits clusterLimits() const {
    return {charDelayUs, kExtraDelayMs, kClusterSizeBytes};
  }

  TSerialPortNG* owner_;
  QSerialPort port_;
  QTimer clusterTimer_;
  QTimer writeTimer_;
  std::unique_ptr<DeviceClaim> claim_;
  QString device_;  // the device opened last, as the log names it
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
  // States raised by a listener while another is being raised wait here, so that every
  // listener hears them in order.
  std::deque<PortState> pendingStates_;
  bool raisingState_ = false;
};


// The line settings, in the order of the facade.
extern const LineSetting<int> kBaudRateSetting;
extern const LineSetting<int> kDataBitsSetting;
extern const LineSetting<StopBits> kStopBitsSetting;
extern const LineSetting<Parity> kParitySetting;
extern const LineSetting<FlowControl> kFlowControlSetting;

}  // namespace tamrelo::link
