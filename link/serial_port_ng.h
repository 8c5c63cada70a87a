#pragma once

#include "line_settings.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tamrelo::link {

// What the component reports through OnProcessError. It never shows anything itself.
struct ProcessError {
  Q_GADGET

 public:
  enum class Place { Open, Settings, ModemLines, Read, Write, Close };
  Q_ENUM(Place)
  enum class Code {
    NotFound,          // no device answers to the name
    NotASerialDevice,  // the name leads to a regular file, a directory, ...
    PermissionDenied,
    InUse,             // another program holds the device
    OpenFailed,
    SettingsRejected,
    ModemLinesUnsupported,  // a pseudo-terminal has no DTR or RTS
    HungUp,            // the device went away while open
    ReadFailed,
    WriteFailed,
    WriteTimedOut,
    WriteBusy,         // a send arrived while the previous one was still going out
    NotOpen,           // a send on a closed port
    Unknown,
  };
  Q_ENUM(Code)
  // Bits of ErrorNoise that let a report through.
  enum Severity { kError = 1, kWarning = 2, kNotice = 4 };

  Place place = Place::Open;
  Code code = Code::Unknown;
  Severity severity = kError;
  QString message;  // the OS's or Qt's own text, kept as it came
};

// What the component reports through OnStateEvent: each change of whether the port is
// open, and why. Reported whatever ErrorNoise says.
struct PortState {
  Q_GADGET

 public:
  enum class Kind {
    Opened,      // the port is open under CommPort
    OpenFailed,  // an open was tried and failed: `code` and `message` say why
    HungUp,      // the device went away while open; the port is closed now
    Closed,      // closed on request (Active set to false)
  };
  Q_ENUM(Kind)

  Kind kind = Kind::Closed;
  ProcessError::Code code = ProcessError::Code::Unknown;  // for OpenFailed and HungUp
  QString message;  // the OS's own reason, kept as it came
};

class SerialPortEngine;  // serial_port_engine_p.h

// Our serial port component: a named port opened for exclusive use, line settings,
// one-write sends with a write time-out, and received bytes delivered as clusters
// through OnRxClusterEvent on the thread that owns the component. It starts with
// kTransmitterLine, ErrorNoise 255, DTR and RTS raised while open.
//
// A cluster closes when 3072 bytes wait, or when more than
//   n * d / 1000 + 250  milliseconds
// have passed since the receive queue was last seen empty (n = bytes waiting, d = 1100 µs
// per byte at 9600 baud, following the baud rate). A send that has not left within
// n * d / 1000 + 250 ms for its n bytes is cut off and reported as timed out.
//
// Every frame sent, every cluster received, each open, close and report is logged to
// the category "tamrelo.link" (link_log.h), which is off unless the logging rules
// switch it on.
class TSerialPortNG : public QObject {
  Q_OBJECT

 public:
  using RxClusterHandler = std::function<void(TSerialPortNG* sender)>;
  using ClusterEndTest = std::function<bool(const QByteArray& waiting)>;

  static constexpr int kMaxCommPortChars = 255;

  explicit TSerialPortNG(QObject* owner = nullptr);
  ~TSerialPortNG() override;  // closes the port

  // Port name: "COMn", an absolute device path, or a name under /dev (see port_name.h).
  // Longer names are cut to kMaxCommPortChars. Setting a new name while open
  // closes the port and opens it again under the new name.
  QString CommPort() const;
  void setCommPort(const QString& name);

  // True opens the port (exclusive, line settings applied, DTR then RTS raised);
  // false discards both queues and releases it. A failed open leaves it false and
  // is only reported through OnProcessError and OnStateEvent.
  bool Active() const;
  void setActive(bool active);
  // How often the port has been opened. A send planned while it was open must not go
  // out after it was closed and opened again: the other end may be another device.
  std::uint64_t OpenCount() const;

  // The line settings: an unchanged value does nothing, a changed one is stored and
  // applied at once while the port is open. A value without meaning (data bits outside
  // 5..8, a rate <= 0) is reported as SettingsRejected and the stored one stays.
  int BaudRate() const;
  void setBaudRate(int baud);
  int DataBits() const;
  void setDataBits(int bits);
  link::StopBits StopBits() const;
  void setStopBits(link::StopBits stopBits);
  link::Parity ParityType() const;
  void setParityType(link::Parity parity);
  link::FlowControl FlowControl() const;
  void setFlowControl(link::FlowControl flow);
  bool DTRState() const;
  void setDTRState(bool on);

  int ErrorNoise() const;  // mask of ProcessError::Severity bits let through
  void setErrorNoise(int mask);

  // Sends the whole string in one write and returns at once. Empty: nothing is sent.
  // Dropped (reported through OnProcessError only, before this returns) while the port
  // is closed or the previous send is still going out.
  void SendString(const QByteArray& bytes);

  // Removes the oldest received cluster and returns its bytes (NUL bytes included);
  // empty when none waits.
  QByteArray ReadNextClusterAsString();
  // When the first byte of the cluster last taken by ReadNextClusterAsString arrived,
  // on the steady clock; nullopt when that take found none (or nothing was taken yet).
  // A cluster is handed over some 250 ms after its first byte; this is the moment the
  // far end began to answer.
  std::optional<std::chrono::steady_clock::time_point> LastClusterFirstByteTime() const;
  int ClusterCount() const;

  // Raised once per cluster, after it has been queued, never while a previous call
  // is still running (also not from a nested event loop inside the handler).
  // The handler may open a nested event loop and may destroy the component.
  //
  // One handler, not a signal: the call hands over a cluster for the handler to take,
  // and only one can take it (a second listener would find the queue empty, or take
  // the next reply from under the first). The guarantees above hold because the
  // component makes the one call itself and sees it return; a signal may be connected
  // queued or across threads, where it could not. Who wants to see the bytes without
  // taking them reads the "tamrelo.link" log.
  RxClusterHandler OnRxClusterEvent;
  // Asked with the bytes received so far each time more have come: true closes the
  // cluster at once instead of by the cluster rule, so that a message whose end the
  // owner recognises is handed over the moment it is whole. Must not call the component.
  ClusterEndTest ClusterEnds;

 signals:
  // Each report that ErrorNoise lets through, raised from inside the component's own
  // calls (a refused send before SendString returns). A listener must not destroy the
  // component.
  void OnProcessError(const tamrelo::link::ProcessError& error);
  // Each time the port opens, fails to open, hangs up or is closed on request; not
  // while the component is destroyed. A listener may set Active, but must not destroy
  // the component. Every listener hears the states in the order they happened: a state
  // that a listener brings about reaches the listeners after the one being raised.
  void OnStateEvent(const tamrelo::link::PortState& state);

 private:
  std::unique_ptr<SerialPortEngine> engine_;
};

}  // namespace tamrelo::link

Q_DECLARE_METATYPE(tamrelo::link::ProcessError)
Q_DECLARE_METATYPE(tamrelo::link::PortState)
