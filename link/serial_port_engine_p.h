#pragma once

// The engine behind TSerialPortNG: the open device, its line settings and modem lines,
// received bytes gathered into clusters and handed over, the watch for a line that is
// gone, and the send deadline. Private to link/: callers see serial_port_ng.h only.

#include "cluster_rule.h"
#include "device_access.h"
#include "serial_port_ng.h"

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

constexpr int kDefaultBaudRate = 9600;
constexpr int kDefaultDataBits = 8;
constexpr int kDefaultErrorNoise = 255;
constexpr int kDefaultCharDelayUs = 1100;
constexpr int kDefaultExtraDelayMs = 250;
constexpr int kDefaultClusterSizeBytes = 3072;
constexpr int kDefaultRxQueueSizeBytes = 4096;
constexpr int kFlowControlHardware = 1;


class SerialPortEngine;

// One line setting that differs from the others only in what it applies: its name and
// range for a report, where it is stored, and the Qt call that puts it into force.
struct LineSetting {
  const char* property;
  const char* expected;  // what a rejected value "is not"
  int SerialPortEngine::*stored;
  bool (*valid)(int value);
  bool (*apply)(QSerialPort& port, int value);
  // A new baud rate changes a byte's time on the line, and so the cluster rule's and
  // the send deadline's per-byte delays (when XTOAuto is on).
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
  void setLine(const LineSetting& setting, int value);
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
  int rxQueueSize = kDefaultRxQueueSizeBytes;
  bool stripNullChars = false;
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


// The line settings a caller sets by number, in the order of the facade.
extern const LineSetting kBaudRateSetting;
extern const LineSetting kDataBitsSetting;
extern const LineSetting kStopBitsSetting;
extern const LineSetting kParitySetting;
extern const LineSetting kFlowControlSetting;

}  // namespace tamrelo::link
