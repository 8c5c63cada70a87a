/*
 * Words the outcome of asking a port, alone or appended to the port's list entry. The two
 * functions share one convention: an empty finding means there is nothing to say yet.
 */
#include "port_search_text.h"

#include <QCoreApplication>

namespace tamrelo::ui {

QString portFindingText(search::PortFinding::Outcome outcome) {
  using Outcome = search::PortFinding::Outcome;
  switch (outcome) {
    case Outcome::Asking:
      return {};
    case Outcome::FoxAnswers:
      return QCoreApplication::translate("PortSearch", "Fuchs antwortet");
    case Outcome::NoReply:
      return QCoreApplication::translate("PortSearch", "keine Antwort");
    case Outcome::NotUnderstood:
      return QCoreApplication::translate("PortSearch", "Antwort unlesbar");
    case Outcome::InUse:
      return QCoreApplication::translate("PortSearch", "belegt");
    case Outcome::NotFound:
      return QCoreApplication::translate("PortSearch", "nicht gefunden");
    case Outcome::NoPermission:
      return QCoreApplication::translate("PortSearch", "kein Zugriff");
    case Outcome::NotASerialDevice:
      return QCoreApplication::translate("PortSearch", "keine serielle Schnittstelle");
    // Leaves the switch for the general sentence below, which also serves a value outside the
    // enumerators.
    case Outcome::OpenFailed:
      break;
  }
  return QCoreApplication::translate("PortSearch", "lässt sich nicht öffnen");
}

QString portEntryWithFinding(const QString& entry, search::PortFinding::Outcome outcome) {
  const QString finding = portFindingText(outcome);
  if (finding.isEmpty()) return entry;
  // Joined by concatenation, not by arg(), so a percent sign in the entry's name is kept as it
  // stands.
  return entry + QStringLiteral(" – ") + finding;
}

}  // namespace tamrelo::ui
