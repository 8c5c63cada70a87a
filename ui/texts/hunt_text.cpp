#include "hunt_text.h"

#include <QCoreApplication>
#include <array>
#include <cmath>
#include <cstdlib>

#include "connection_line_text.h"
#include "read_back_text.h"
#include "hunt/hunt.h"

namespace tamrelo::ui {
namespace {

using session::ClockCheck;
using clock::ClockOffset;
using session::ConfigurationCheck;
using hunt::FoxRow;

constexpr std::array<const char*, kHuntColumns> kColumnTitles = {
    QT_TRANSLATE_NOOP("Hunt", "Fuchs"),         QT_TRANSLATE_NOOP("Hunt", "Zustand"),
    QT_TRANSLATE_NOOP("Hunt", "Uhr vorher"),    QT_TRANSLATE_NOOP("Hunt", "Uhr danach"),
    QT_TRANSLATE_NOOP("Hunt", "Konfiguration"), QT_TRANSLATE_NOOP("Hunt", "Zeit")};

// U+2212: a minus sign as wide as the plus, so that a column of offsets lines up.
const QString kMinus = QStringLiteral("\u2212");

QString noReplyText() { return QCoreApplication::translate("Hunt", "keine Antwort"); }
QString notAClockText() { return QCoreApplication::translate("Hunt", "Antwort unlesbar"); }
QString portNotOpenText() {
  return QCoreApplication::translate("Hunt", "Schnittstelle nicht offen");
}
QString notConfirmedText(const QString& why) {
  return QCoreApplication::translate("Hunt", "nicht bestätigt: %1").arg(why);
}

// A clock set's check left the clock `seconds` (not 0) off.
QString signedWholeSecondsText(int seconds) {
  return QCoreApplication::translate("Hunt", "%1%2 s")
      .arg(seconds < 0 ? kMinus : QStringLiteral("+"))
      .arg(std::abs(seconds));
}

// What a clock query found, where it is the column's value itself.
QString offsetText(const ClockOffset& offset) {
  switch (offset.outcome) {
    case ClockOffset::Outcome::NoReply:
      return noReplyText();
    case ClockOffset::Outcome::NotAClock:
      return notAClockText();
    case ClockOffset::Outcome::Found:
      break;
  }
  return signedTenthsText(offset.offsetMs);
}

QString clockBeforeText(const FoxRow& row) {
  if (row.lastRun == FoxRow::Run::Prepare && row.state == FoxRow::State::Failed &&
      row.failedStep == FoxRow::Step::PortNotOpen) {
    return portNotOpenText();
  }
  if (row.clockBefore) return offsetText(*row.clockBefore);
  if (row.state == FoxRow::State::Failed && row.failedStep == FoxRow::Step::ClockBefore) {
    return noReplyText();
  }
  return {};
}

QString clockSetText(const ClockCheck& check) {
  switch (check.outcome) {
    case ClockCheck::Outcome::NoReply:
      return notConfirmedText(noReplyText());
    case ClockCheck::Outcome::NotAClock:
      return notConfirmedText(notAClockText());
    case ClockCheck::Outcome::Compared:
      break;
  }
  return check.aheadSeconds == 0 ? QCoreApplication::translate("Hunt", "geprüft")
                                 : signedWholeSecondsText(check.aheadSeconds);
}

QString clockNowText(const ClockOffset& offset) {
  switch (offset.outcome) {
    case ClockOffset::Outcome::NoReply:
      return notConfirmedText(noReplyText());
    case ClockOffset::Outcome::NotAClock:
      return notConfirmedText(notAClockText());
    case ClockOffset::Outcome::Found:
      break;
  }
  if (std::abs(offset.offsetMs) <= hunt::Hunt::kCheckToleranceMs)
    return QCoreApplication::translate("Hunt", "geprüft");
  return signedTenthsText(offset.offsetMs);
}

QString clockAfterText(const FoxRow& row) {
  switch (row.lastRun) {
    case FoxRow::Run::None:
      return {};
    case FoxRow::Run::Prepare:
      return row.clockSetCheck ? clockSetText(*row.clockSetCheck) : QString();
    case FoxRow::Run::Check:
      break;
  }
  if (row.state == FoxRow::State::Failed && row.failedStep == FoxRow::Step::PortNotOpen) {
    return portNotOpenText();
  }
  return row.clockNow ? clockNowText(*row.clockNow) : QString();
}

// "Kennung 7 gehört nicht zu dieser Jagd (1–5)".
QString otherHuntText(const QString& identifier, int foxCount) {
  return QCoreApplication::translate("Hunt", "%1 %2 gehört nicht zu dieser Jagd (1–%3)")
      .arg(fieldName(session::ConfigurationField::Identifier), identifier)
      .arg(foxCount);
}

QString configurationText(const FoxRow& row, int foxCount) {
  if (!row.configuration) return {};
  const ConfigurationCheck& check = *row.configuration;
  if (check.outcome == ConfigurationCheck::Outcome::NoReply) {
    return notConfirmedText(noReplyText());
  }
  if (row.state == FoxRow::State::Failed && row.failedStep == FoxRow::Step::Identifier) {
    const QString& held =
        check.held.at(static_cast<std::size_t>(session::ConfigurationField::Identifier));
    return otherHuntText(held.isEmpty() ? QCoreApplication::translate("Hunt", "(leer)") : held,
                         foxCount);
  }
  if (check.differing.empty()) return QCoreApplication::translate("Hunt", "geprüft");
  const session::ConfigurationField first = check.differing.front();
  const auto i = static_cast<std::size_t>(first);
  const QString& held = check.held.at(i);
  QString text = QCoreApplication::translate("Hunt", "%1 %2 statt %3")
                     .arg(fieldName(first),
                          held.isEmpty() ? QCoreApplication::translate("Hunt", "(leer)") : held,
                          QString::number(check.sent.at(i)));
  if (check.differing.size() > 1) {
    text += QCoreApplication::translate("Hunt", " (und %1 weitere)")
                .arg(static_cast<int>(check.differing.size()) - 1);
  }
  return text;
}

QString doneAtText(const FoxRow& row) {
  return row.doneAt ? row.doneAt->time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

}  // namespace

QString huntColumnTitle(HuntColumn column) {
  return QCoreApplication::translate("Hunt", kColumnTitles.at(static_cast<std::size_t>(column)));
}

QString foxStateText(FoxRow::State state) {
  switch (state) {
    case FoxRow::State::Open:
      return QCoreApplication::translate("Hunt", "offen");
    case FoxRow::State::Running:
      return QCoreApplication::translate("Hunt", "wird vorbereitet …");
    case FoxRow::State::Prepared:
      return QCoreApplication::translate("Hunt", "vorbereitet");
    case FoxRow::State::Checked:
      return QCoreApplication::translate("Hunt", "geprüft");
    case FoxRow::State::Failed:
      break;
  }
  return QCoreApplication::translate("Hunt", "Fehler");
}

QString signedTenthsText(double offsetMs) {
  const long long tenths = std::llround(offsetMs / 100.0);
  const QString sign = tenths == 0  ? QStringLiteral("±")
                       : tenths < 0 ? kMinus
                                    : QStringLiteral("+");
  // Whole and tenths apart, so that each language writes its own decimal sign.
  return QCoreApplication::translate("Hunt", "%1%2,%3 s")
      .arg(sign)
      .arg(std::llabs(tenths) / 10)
      .arg(std::llabs(tenths) % 10);
}

QString huntCellText(const FoxRow& row, HuntColumn column, int foxCount) {
  switch (column) {
    case HuntColumn::Fox:
      return QString::number(row.fox);
    case HuntColumn::State:
      return foxStateText(row.state);
    case HuntColumn::ClockBefore:
      return clockBeforeText(row);
    case HuntColumn::ClockAfter:
      return clockAfterText(row);
    case HuntColumn::Configuration:
      return configurationText(row, foxCount);
    case HuntColumn::Time:
      break;
  }
  return doneAtText(row);
}

QString huntPlanText(const hunt::HuntPlan& plan, bool startInPast) {
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  QString text =
      QCoreApplication::translate(
          "Hunt", "Start: Tag %1, %2:%3:%4 · Füchse: %5 · Sendezeit: %6 s · Durchläufe: %7")
          .arg(plan.startDay)
          .arg(two(plan.startHour), two(plan.startMinute), two(plan.startSecond))
          .arg(plan.foxCount)
          .arg(plan.transmitTimeSeconds)
          .arg(plan.runs);
  if (startInPast)
    text += QStringLiteral(" – ") +
            QCoreApplication::translate("Hunt", "Der Start liegt in der Vergangenheit");
  return text;
}

QString connectedFoxText(const hunt::ConnectedFox& connected, const session::LineState& line,
                         int foxCount) {
  using Kind = hunt::ConnectedFox::Kind;
  switch (connected.kind) {
    case Kind::PortNotOpen:
      return connectionLineText(line).whole();
    case Kind::NoFox:
      return QCoreApplication::translate("Hunt", "Kein Fuchs angeschlossen");
    case Kind::Unknown:
      return QCoreApplication::translate("Hunt", "Fuchs angeschlossen, Kennung wird gelesen …");
    case Kind::Unreadable:
      return QCoreApplication::translate("Hunt", "Fuchs angeschlossen, Antwort unlesbar");
    case Kind::Fox:
      break;
  }
  if (connected.identifier < 1 || connected.identifier > foxCount) {
    return QCoreApplication::translate("Hunt",
                                       "Fuchs %1 angeschlossen – gehört nicht zu dieser Jagd")
        .arg(connected.identifier);
  }
  return QCoreApplication::translate("Hunt", "Fuchs %1 angeschlossen").arg(connected.identifier);
}

QString prepareAgainQuestion(const FoxRow& row) {
  const QString done = row.doneAt ? QStringLiteral(" (%1)").arg(doneAtText(row)) : QString();
  return (row.state == FoxRow::State::Checked
              ? QCoreApplication::translate("Hunt", "Fuchs %1 ist schon geprüft%2. Noch einmal?")
              : QCoreApplication::translate("Hunt",
                                            "Fuchs %1 ist schon vorbereitet%2. Noch einmal?"))
      .arg(row.fox)
      .arg(done);
}

namespace {

// Which fox the cable holds, as the second sentence of a question.
QString cableSentence(const hunt::HuntRecord& record, const hunt::PrepareQuestion& question,
                      const hunt::CableFox& cable) {
  using Kind = hunt::ConnectedFox::Kind;
  if (question.cableFox) {
    return QCoreApplication::translate("Hunt", "Am Kabel ist Fuchs %1.").arg(*question.cableFox);
  }
  switch (cable.connected.kind) {
    case Kind::PortNotOpen:
      return QCoreApplication::translate("Hunt", "Die Schnittstelle ist nicht offen.");
    case Kind::NoFox:
      return QCoreApplication::translate("Hunt", "Am Kabel antwortet kein Fuchs.");
    case Kind::Unknown:
    case Kind::Unreadable:
      return QCoreApplication::translate("Hunt", "Die Antwort des Fuchses am Kabel ist unlesbar.");
    case Kind::Fox:
      break;
  }
  const int id = cable.connected.identifier;
  if (id < 1 || id > record.plan.foxCount) {
    return QCoreApplication::translate("Hunt",
                                       "Am Kabel ist ein Fuchs mit Kennung %1, nicht aus dieser Jagd.")
        .arg(id);
  }
  return QCoreApplication::translate(
             "Hunt", "Am Kabel ist ein Fuchs mit Kennung %1, nicht für diese Jagd vorbereitet.")
      .arg(id);
}

const FoxRow* rowOf(const hunt::HuntRecord& record, int fox) {
  if (fox < 1 || fox > static_cast<int>(record.rows.size())) return nullptr;
  return &record.rows.at(static_cast<std::size_t>(fox - 1));
}

}  // namespace

QString prepareQuestionText(const hunt::HuntRecord& record, const hunt::PrepareQuestion& question,
                            const hunt::CableFox& cable) {
  using Kind = hunt::PrepareQuestion::Kind;
  const FoxRow* row = rowOf(record, question.fox);
  if (question.kind == Kind::None || row == nullptr) return {};
  if (question.kind == Kind::Again) {
    return prepareAgainQuestion(*row) + u'\n' + cableSentence(record, question, cable);
  }
  const FoxRow* onCable = rowOf(record, question.cableFox.value_or(0));
  QString text =
      QCoreApplication::translate("Hunt", "Am Kabel ist Fuchs %1 (%2). Als Fuchs %3 vorbereiten?")
          .arg(question.cableFox.value_or(0))
          .arg(onCable != nullptr ? foxStateText(onCable->state) : QString())
          .arg(question.fox);
  if (hunt::rowDone(*row)) text += u'\n' + alreadyDoneText(*row) + u'.';
  return text;
}

QString alreadyDoneText(const FoxRow& row) {
  return (row.state == FoxRow::State::Checked
              ? QCoreApplication::translate("Hunt", "Fuchs %1 ist schon geprüft")
              : QCoreApplication::translate("Hunt", "Fuchs %1 ist schon vorbereitet"))
      .arg(row.fox);
}

QString checkUnplacedText(const hunt::CheckPlace& found, int foxCount) {
  using Found = hunt::CheckPlace::Found;
  QString what;
  switch (found.found) {
    case Found::Fox:
      return {};
    case Found::NoReply:
      what = QCoreApplication::translate("Hunt", "kein Fuchs antwortet");
      break;
    case Found::Unreadable:
      what = notAClockText();
      break;
    case Found::OtherHunt:
      what = otherHuntText(QString::number(found.identifier), foxCount);
      break;
    case Found::PortNotOpen:
      what = portNotOpenText();
      break;
  }
  return QCoreApplication::translate("Hunt", "Fuchs prüfen: %1 – keine Zeile geändert").arg(what);
}

QString unreadableRecordText(const QString& path, const QString& reason) {
  return QCoreApplication::translate(
             "Hunt",
             "Das Protokoll der letzten Jagd ist nicht lesbar: %1\n%2\n\nEine neue Jagd beginnt in "
             "einer neuen Datei; die Datei bleibt, wie sie ist.")
      .arg(reason, path);
}

QString recordWriteFailedText(const QString& path, const QString& failure) {
  return QCoreApplication::translate("Hunt", "Protokoll nicht gespeichert (%1): %2")
      .arg(path, failure);
}

}  // namespace tamrelo::ui
