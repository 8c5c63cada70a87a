#include "connection_line_text.h"

#include "read_back_text.h"

#include <QCoreApplication>

#include <variant>

namespace tamrelo::ui {
namespace {

using session::LineState;
using Port = LineState::Port;
using Why = LineState::SendNotice::Why;

LineText noticeText(const LineState::SendNotice& notice) {
  const QString notSent = QCoreApplication::translate("ConnectionLine", "Nicht gesendet: ");
  switch (notice.why) {
    case Why::PortNotOpen:
      return {notSent, notice.portName,
              QCoreApplication::translate("ConnectionLine", " ist nicht offen")};
    case Why::TimedOut:
      return {notSent, notice.portName,
              QStringLiteral(" – ") +
                  QCoreApplication::translate("ConnectionLine", "Zeitüberschreitung beim Senden")};
    case Why::WriteFailed:
      break;
  }
  // The system's own words, as they came.
  return {notSent, notice.portName, QStringLiteral(" – ") + notice.reason};
}

LineText portText(const LineState& state, const QString& noPermission) {
  const auto line = [&state](const QString& after) { return LineText{{}, state.portName, after}; };
  switch (state.port) {
    case Port::NotReported:
      return {};
    case Port::Open:
      if (!state.lastReply) return line(QCoreApplication::translate("ConnectionLine", " offen"));
      return line(QCoreApplication::translate("ConnectionLine", " offen – Antwort %1")
                      .arg(state.lastReply->toString(QStringLiteral("HH:mm:ss"))));
    case Port::HungUp:
      return line(QCoreApplication::translate("ConnectionLine", " getrennt – warte auf das Gerät"));
    case Port::Closed:
      return line(QCoreApplication::translate("ConnectionLine", " geschlossen"));
    case Port::NotFound:
      return line(QCoreApplication::translate("ConnectionLine", " nicht gefunden"));
    case Port::NoPermission:
      return line(noPermission);
    case Port::InUse:
      return line(QCoreApplication::translate("ConnectionLine",
                                              " wird von einem anderen Programm benutzt"));
    case Port::NotASerialDevice:
      return line(
          QCoreApplication::translate("ConnectionLine", " ist keine serielle Schnittstelle"));
    case Port::OpenFailed:
      break;
  }
  return line(QCoreApplication::translate("ConnectionLine", " lässt sich nicht öffnen: %1")
                  .arg(state.reason));
}

}  // namespace

LineText connectionLineText(const LineState& state, const QString& noPermission) {
  if (state.notice) return noticeText(*state.notice);
  if (state.check) {
    return {std::visit([](const auto& check) { return checkText(check); }, *state.check), {}, {},
            /*narrowToFit=*/true};
  }
  if (state.port == Port::Open && state.unanswered) {
    return {QCoreApplication::translate("ConnectionLine", "Keine Antwort vom Fuchs"), {}, {}};
  }
  LineText text = portText(state, noPermission);
  if (state.noFoxFound) {
    const QString noFox = QCoreApplication::translate("ConnectionLine", "Kein Fuchs gefunden");
    text.before.prepend(text.whole().isEmpty() ? noFox : noFox + QStringLiteral(" – "));
  }
  return text;
}

}  // namespace tamrelo::ui
