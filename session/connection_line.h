#pragma once

#include "results.h"
#include "link/serial_port_ng.h"

#include <QMetaType>
#include <QString>
#include <QTime>

#include <optional>
#include <variant>

namespace tamrelo::session {

// What the main window's connection line stands for, as values: can the transmitter be
// reached, and what became of the last thing sent. ui/texts writes its sentence
// (connectionLineText); another window may show the same values its own way.
struct LineState {
  // The port as the line names it.
  enum class Port {
    NotReported,       // nothing reported yet
    Open,
    Closed,            // closed on request (the port dialog has it)
    HungUp,            // the device went away while open: waiting for it to come back
    NotFound,          // refused: no device answers to the name
    NoPermission,      // refused: the user may not use the device
    InUse,             // refused: another program holds it
    NotASerialDevice,  // refused: the name leads to a file or folder
    OpenFailed,        // refused for another reason, in `reason`
  };
  // A frame that did not go.
  struct SendNotice {
    enum class Why {
      PortNotOpen,  // a button was pressed while the port was not open
      TimedOut,     // the frame did not leave in time on the open port
      WriteFailed,  // the system refused the write, with its words in `reason`
    };
    Why why = Why::PortNotOpen;
    QString portName;  // the port it was for
    QString reason;

    bool operator==(const SendNotice&) const = default;
  };
  // The last read-back's result.
  using Check = std::variant<ConfigurationCheck, ClockCheck>;

  Port port = Port::NotReported;
  QString portName;  // as the user gave it
  QString reason;    // the system's own words why the port could not be opened (OpenFailed)
  // The local time of day at which the last reply came since the port opened.
  std::optional<QTime> lastReply;
  // A query had no reply within its deadline: until the next reply or the port's next
  // state.
  bool unanswered = false;
  // A frame that did not go: until the port's state says something new, or, when the
  // port was open, until the next reply shows that the line works again.
  std::optional<SendNotice> notice;
  // Until the port's state changes or the user sends something.
  std::optional<Check> check;
  // A search before the start found no transmitter; the port is the one opened instead.
  // Until that port's state changes or the user sends something.
  bool noFoxFound = false;

  bool operator==(const LineState&) const = default;
};

// The connection line's state: fed with the serial component's port events, the
// queries that went unanswered, the replies routed, the sends that did not go and the
// read-backs' results; gives the state as a value. No widgets, no words and no clock
// of its own, so every rule can be tried alone.
class ConnectionLine {
 public:
  // A state reported by the serial component for the port named `port` (as the user
  // gave it). `retry`: the open was tried by the reopen timer, not by the user.
  void portState(const link::PortState& state, const QString& port, bool retry = false);
  // A frame did not go: why, and on which port.
  void sendFailed(const LineState::SendNotice& notice);
  // The program read back what it had sent: what it found.
  void checked(const LineState::Check& check);
  void userSent();
  // A query reached its deadline without a reply.
  void queryUnanswered();
  // A search before the start found no transmitter.
  void noFoxFound();
  // A reply was routed; `wallClock` is the local time of day it came.
  void replyRouted(QTime wallClock);

  const LineState& state() const { return state_; }
  // The port should be open but is not: try again.
  bool wantsReopen() const;

 private:
  LineState state_;
};

}  // namespace tamrelo::session

Q_DECLARE_METATYPE(tamrelo::session::LineState)
