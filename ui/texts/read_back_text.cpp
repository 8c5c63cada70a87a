/*
 * Words what came of reading a transmitter's configuration or clock back after sending it. Both
 * checks deal with a missing reply first, since only a reply makes the compared values mean
 * anything. After that, a full match gives the confirming sentence and a difference is named with
 * its size or its values.
 */
#include "read_back_text.h"

#include <QCoreApplication>

#include <array>

namespace tamrelo::ui {
namespace {

using session::ClockCheck;
using session::ConfigurationCheck;

// The configuration's fields in the order of the frame and of the reply.
constexpr std::array<const char*, session::kConfigurationFields> kFieldNames = {
    QT_TRANSLATE_NOOP("ReadBack", "Starttag"),     QT_TRANSLATE_NOOP("ReadBack", "Startstunde"),
    QT_TRANSLATE_NOOP("ReadBack", "Startminute"),  QT_TRANSLATE_NOOP("ReadBack", "Startsekunde"),
    QT_TRANSLATE_NOOP("ReadBack", "Kennung"),      QT_TRANSLATE_NOOP("ReadBack", "Fuchsanzahl"),
    QT_TRANSLATE_NOOP("ReadBack", "Sendezeit"),    QT_TRANSLATE_NOOP("ReadBack", "Durchläufe")};

}  // namespace

// The enumerator's value is the index into kFieldNames, so the two must keep the same order. The
// table holds untranslated literals, and the lookup here follows the language in use at the call.
// at() throws for a value beyond the table.
QString fieldName(session::ConfigurationField field) {
  return QCoreApplication::translate("ReadBack", kFieldNames.at(static_cast<std::size_t>(field)));
}

QString checkText(const ConfigurationCheck& check) {
  // Has to come before the test of `differing`: without a reply, an empty list would otherwise
  // read as a confirmed configuration.
  if (check.outcome == ConfigurationCheck::Outcome::NoReply) {
    return QCoreApplication::translate("ReadBack",
                                       "Konfiguration nicht bestätigt: keine Antwort vom Fuchs");
  }
  if (check.differing.empty()) {
    return QCoreApplication::translate("ReadBack", "Konfiguration übertragen und geprüft");
  }
  // Only the first difference is spelled out; `held` and `sent` are indexed by the same field
  // value as the names.
  const session::ConfigurationField first = check.differing.front();
  const auto i = static_cast<std::size_t>(first);
  const QString& held = check.held.at(i);
  // The three-argument arg() fills all places in one pass, so a "%3" within the held text is not
  // taken for a place.
  QString text =
      QCoreApplication::translate("ReadBack", "Fuchs hält andere Werte: %1 %2 statt %3")
          .arg(fieldName(first),
               held.isEmpty() ? QCoreApplication::translate("ReadBack", "(leer)") : held,
               QString::number(check.sent.at(i)));
  // The first field is already named: with three differing, this adds " (und 2 weitere)".
  if (check.differing.size() > 1) {
    text += QCoreApplication::translate("ReadBack", " (und %1 weitere)")
                .arg(static_cast<int>(check.differing.size()) - 1);
  }
  return text;
}

QString checkText(const ClockCheck& check) {
  switch (check.outcome) {
    case ClockCheck::Outcome::NoReply:
      return QCoreApplication::translate("ReadBack",
                                         "Uhr nicht bestätigt: keine Antwort vom Fuchs");
    case ClockCheck::Outcome::NotAClock:
      return QCoreApplication::translate("ReadBack", "Uhr nicht bestätigt: Antwort unlesbar");
    case ClockCheck::Outcome::Compared:
      break;
  }
  // Tested before the seconds, because a clock can agree to the second and still show the wrong
  // day; it must not reach the confirming sentence below.
  if (check.dayOff) {
    // The transmitter keeps no month: its day stepped another way than the PC's calendar.
    const QString day = QCoreApplication::translate("ReadBack", "Fuchs-Uhr zeigt Tag %1 statt %2")
                            .arg(check.dayOff->dayRead)
                            .arg(check.dayOff->dueDate.day());
    if (check.aheadSeconds == 0) return day;
    return check.aheadSeconds > 0
               ? QCoreApplication::translate("ReadBack", "%1 und weicht um %2 s ab – geht vor")
                     .arg(day)
                     .arg(check.aheadSeconds)
               : QCoreApplication::translate("ReadBack", "%1 und weicht um %2 s ab – geht nach")
                     .arg(day)
                     .arg(-check.aheadSeconds);
  }
  if (check.aheadSeconds == 0) {
    return QCoreApplication::translate("ReadBack", "Uhr gestellt und geprüft");
  }
  // Positive means the transmitter is ahead. The words carry the direction, so the number is
  // printed without a sign: -3 gives "3 s ab – geht nach".
  return check.aheadSeconds > 0
             ? QCoreApplication::translate("ReadBack", "Fuchs-Uhr weicht um %1 s ab – geht vor")
                   .arg(check.aheadSeconds)
             : QCoreApplication::translate("ReadBack", "Fuchs-Uhr weicht um %1 s ab – geht nach")
                   .arg(-check.aheadSeconds);
}

}  // namespace tamrelo::ui
