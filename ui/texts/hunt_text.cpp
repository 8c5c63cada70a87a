/*
 * Writes the hunt window's words: the cells of the fox table, the plan's line, the countdown, what
 * is on the cable, and the questions and refusals around preparing, checking and setting clocks.
 * huntCellText is the way into the table and hands each column to a helper. Measured clock offsets
 * pass through foxClockText to clockOffsetText, which decides on rounding and ±. What the cable
 * holds is sorted by placeOnCable and worded by strangerText, which the cable line, the questions
 * and the refusals share. The functions read rows and records without changing them and keep no
 * state between calls, so they can be called in any order.
 */
#include "hunt_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "connection_line_text.h"
#include "fox_rate_text.h"
#include "hunt_record_text.h"
#include "read_back_text.h"
#include "shown_path.h"
#include "hunt/hunt.h"

namespace tamrelo::ui {
namespace {

using session::ClockCheck;
using clock::ClockOffset;
using session::ConfigurationCheck;
using hunt::FoxRow;

// In the order of HuntColumn, whose values index the table in huntColumnTitle. A column added
// without a title would leave a null pointer at the end, since std::array fills up what the list
// lacks.
constexpr std::array<const char*, kHuntColumns> kColumnTitles = {
    QT_TRANSLATE_NOOP("Hunt", "Fuchs"),         QT_TRANSLATE_NOOP("Hunt", "Zustand"),
    QT_TRANSLATE_NOOP("Hunt", "Uhr vorher"),    QT_TRANSLATE_NOOP("Hunt", "Uhr danach"),
    QT_TRANSLATE_NOOP("Hunt", "Konfiguration"), QT_TRANSLATE_NOOP("Hunt", "Zeit"),
    QT_TRANSLATE_NOOP("Hunt", "Gang"),          QT_TRANSLATE_NOOP("Hunt", "Am Ende")};

// U+2212: a minus sign as wide as the plus, so that a column of offsets lines up.
const QString kMinus = QStringLiteral("\u2212");

// January comes first: noStartDateText reads entry month - 1, so month 2 is entry 1, "Februar".
constexpr std::array<const char*, 12> kMonthNames = {
    QT_TRANSLATE_NOOP("Hunt", "Januar"),   QT_TRANSLATE_NOOP("Hunt", "Februar"),
    QT_TRANSLATE_NOOP("Hunt", "März"),     QT_TRANSLATE_NOOP("Hunt", "April"),
    QT_TRANSLATE_NOOP("Hunt", "Mai"),      QT_TRANSLATE_NOOP("Hunt", "Juni"),
    QT_TRANSLATE_NOOP("Hunt", "Juli"),     QT_TRANSLATE_NOOP("Hunt", "August"),
    QT_TRANSLATE_NOOP("Hunt", "September"), QT_TRANSLATE_NOOP("Hunt", "Oktober"),
    QT_TRANSLATE_NOOP("Hunt", "November"), QT_TRANSLATE_NOOP("Hunt", "Dezember")};

// A configuration begins with the start: day, hour, minute, second.
constexpr std::ptrdiff_t kStartFields = 4;

// Day numbers repeat after four weeks at the soonest: a later end needs its whole date.
constexpr qint64 kDayNumberUnambiguousDays = 28;

// Pads with zeros but does not cut: 5 gives "05", 123 stays "123".
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// Whole seconds begun: a countdown reaches 0 only when the time is up.
long long secondsBegun(std::chrono::milliseconds ms) {
  // Rounds up: 1 ms is still 1 s, 59001 ms are 60 s, and 0 stays 0.
  return std::chrono::ceil<std::chrono::seconds>(ms).count();
}

// Writes the end as briefly as the start allows: the time alone on the same date, "Tag 19,
// 12:45:00" for an end on the 19th after a start on the 18th, and the whole date when the two lie
// further apart.
QString huntEndText(const QDateTime& start, const QDateTime& end) {
  const QString time = end.time().toString(QStringLiteral("HH:mm:ss"));
  if (end.date() == start.date()) return time;
  // Exactly 28 days already take the whole date: from 1 February to 1 March of a common year, both
  // ends are day 1.
  if (start.date().daysTo(end.date()) < kDayNumberUnambiguousDays) {
    return QCoreApplication::translate("Hunt", "Tag %1, %2").arg(end.date().day()).arg(time);
  }
  return end.toString(QStringLiteral("dd.MM.yyyy, HH:mm:ss"));
}

// What follows the plan's line when its start lies in the past.
QString pastWarning(bool startInPast) {
  if (!startInPast) return {};
  return QStringLiteral(" – ") +
         QCoreApplication::translate("Hunt", "Der Start liegt in der Vergangenheit");
}

// What preparing has to heed, after the plan's line.
QString startNotesText(const hunt::StartNotes& notes) {
  QString text;
  // A change in either direction counts, hence the test against 0. Both notes can apply, and then
  // they follow each other.
  if (notes.clockChangeS != 0) {
    text += QStringLiteral(" – ") +
            QCoreApplication::translate("Hunt",
                                        "Vor dem Start wird die Uhr umgestellt: die Füchse danach stellen");
  }
  if (notes.monthEndBefore) {
    text += QStringLiteral(" – ") +
            QCoreApplication::translate("Hunt",
                                        "Vor dem Start endet ein Monat: die Füchse am Starttag prüfen");
  }
  return text;
}

QString noReplyText() { return QCoreApplication::translate("Hunt", "keine Antwort"); }
QString notAClockText() { return QCoreApplication::translate("Hunt", "Antwort unlesbar"); }
QString portNotOpenText() {
  return QCoreApplication::translate("Hunt", "Schnittstelle nicht offen");
}
// Puts a reason behind the verdict, "nicht bestätigt: keine Antwort". The columns for what was
// checked afterwards use it; "Uhr vorher" writes the bare reason, as there is nothing to confirm
// yet.
QString notConfirmedText(const QString& why) {
  return QCoreApplication::translate("Hunt", "nicht bestätigt: %1").arg(why);
}

constexpr long long kSecondsPerMinute = 60;
constexpr long long kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr long long kSecondsPerDay = 24 * kSecondsPerHour;
constexpr double kMsPerSecond = 1000;
constexpr double kMsPerTenth = 100;
// The tenth of a second is the measurement's own while its ± stays within half a tenth.
constexpr double kTenthKnownMs = 50;

// `units` (tenths of a second, or whole seconds) without a sign, in days, hours,
// minutes and seconds, the parts that are 0 left out but the seconds: "2,3 s",
// "1 Tag 2,3 s", "3 h 12 min 5 s".
QString unsignedDurationText(long long units, bool tenths) {
  // `units` must not be negative: the callers pass llabs() and write the sign themselves. 864023
  // tenths are 86402 s, which is 1 day, no hours or minutes and 2 s; 864023 % 10 leaves 3 tenths,
  // so the text is "1 Tag 2,3 s".
  const long long perSecond = tenths ? 10 : 1;
  const long long seconds = units / perSecond;
  QStringList parts;
  if (const long long days = seconds / kSecondsPerDay; days > 0) {
    parts << (days == 1 ? QCoreApplication::translate("Hunt", "%1 Tag")
                        : QCoreApplication::translate("Hunt", "%1 Tage"))
                 .arg(days);
  }
  if (const long long hours = seconds % kSecondsPerDay / kSecondsPerHour; hours > 0) {
    parts << QCoreApplication::translate("Hunt", "%1 h").arg(hours);
  }
  if (const long long minutes = seconds % kSecondsPerHour / kSecondsPerMinute; minutes > 0) {
    parts << QCoreApplication::translate("Hunt", "%1 min").arg(minutes);
  }
  // Written without a test for 0, so that a duration of 0 still gives "0,0 s" or "0 s" and not an
  // empty text.
  const long long inMinute = seconds % kSecondsPerMinute;
  // Whole and tenths apart, so that each language writes its own decimal sign.
  parts << (tenths ? QCoreApplication::translate("Hunt", "%1,%2 s").arg(inMinute).arg(units % 10)
                   : QCoreApplication::translate("Hunt", "%1 s").arg(inMinute));
  return parts.join(QLatin1Char(' '));
}

// Takes the figure after rounding, not the raw offset, so that what is written as 0 gets "±" and
// no direction.
QString signOf(long long units) {
  return units == 0 ? QStringLiteral("±") : units < 0 ? kMinus : QStringLiteral("+");
}

// A clock set's check left the clock `seconds` (not 0) off.
QString signedWholeSecondsText(long long seconds) {
  return signOf(seconds) + unsignedDurationText(std::llabs(seconds), false);
}

// What a clock query found, where it is the column's value itself.
QString offsetText(const ClockOffset& offset) {
  // A missing or unreadable answer has no figure to write, so both return before the offset is
  // read.
  switch (offset.outcome) {
    case ClockOffset::Outcome::NoReply:
      return noReplyText();
    case ClockOffset::Outcome::NotAClock:
      return notAClockText();
    case ClockOffset::Outcome::Found:
      break;
  }
  // A wrong day stands in front of the time: "Tag 16 statt 17, +2,3 s".
  if (offset.dayOff) return dayOffText(*offset.dayOff) + QStringLiteral(", ") + foxClockText(offset);
  return foxClockText(offset);
}

QString clockBeforeText(const FoxRow& row) {
  // The closed port is written in this column for a prepare; after a check, clockAfterText writes
  // it in the other one.
  if (row.lastRun == FoxRow::Run::Prepare && row.state == FoxRow::State::Failed &&
      row.failedStep == FoxRow::Step::PortNotOpen) {
    return portNotOpenText();
  }
  // A query kept in the row, even one that got no answer, goes before the failed step below, which
  // covers a row that kept none.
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
  // A day that is off is reported first, and the seconds follow just when they are off too: 3 s
  // behind gives "Tag 16 statt 17, −3 s", 0 gives the day alone.
  if (check.dayOff) {
    const QString day = dayOffText(*check.dayOff);
    return check.aheadSeconds == 0
               ? day
               : day + QStringLiteral(", ") + signedWholeSecondsText(check.aheadSeconds);
  }
  // 0 has to be caught before signedWholeSecondsText, which would write "±0 s" where the clock was
  // found right.
  return check.aheadSeconds == 0 ? QCoreApplication::translate("Hunt", "geprüft")
                                 : signedWholeSecondsText(check.aheadSeconds);
}

// What follows for the start of a fox whose day is out of step: " – startet einen Tag zu
// spät"; nothing without a start ahead.
QString startFollowsText(const clock::DayOff& off, const std::optional<QDate>& startDate) {
  // A start before the due date already lies behind, so nothing follows for it; a start on the due
  // date itself still counts.
  if (!startDate || *startDate < off.dueDate) return {};
  // Late days count as plus, early ones as minus. No value means that the start day cannot be told
  // from the day read.
  const std::optional<int> late = clock::startLateDays(off.dayRead, off.dueDate, *startDate);
  QString follows;
  if (!late) {
    follows = QCoreApplication::translate("Hunt", "Starttag ungewiss");
  } else if (*late == 0) {
    follows = QCoreApplication::translate("Hunt", "startet trotzdem am Starttag");
  } else if (*late == 1) {
    follows = QCoreApplication::translate("Hunt", "startet einen Tag zu spät");
  } else if (*late > 1) {
    follows = QCoreApplication::translate("Hunt", "startet %1 Tage zu spät").arg(*late);
  } else if (*late == -1) {
    follows = QCoreApplication::translate("Hunt", "startet einen Tag zu früh");
  } else {
    // The word "früh" carries the direction, so the count is turned positive: -3 gives "startet 3
    // Tage zu früh".
    follows = QCoreApplication::translate("Hunt", "startet %1 Tage zu früh").arg(-*late);
  }
  return QStringLiteral(" – ") + follows;
}

QString clockNowText(const ClockOffset& offset, const std::optional<QDate>& startDate) {
  switch (offset.outcome) {
    case ClockOffset::Outcome::NoReply:
      return notConfirmedText(noReplyText());
    case ClockOffset::Outcome::NotAClock:
      return notConfirmedText(notAClockText());
    case ClockOffset::Outcome::Found:
      break;
  }
  if (offset.dayOff) {
    // The day says what is wrong; the time of day only when it is off as well.
    ClockOffset timeOfDay = offset;
    // The day is removed from a copy, so that it cannot enter the comparison below while `offset`
    // still has it for the texts.
    timeOfDay.dayOff.reset();
    QString text = dayOffText(*offset.dayOff);
    // CannotTell adds the time as well: it is left out just when it is known to lie within the
    // tolerance.
    if (clock::withinTolerance(timeOfDay, hunt::Hunt::kCheckToleranceMs) !=
        clock::WithinTolerance::Within) {
      text += QStringLiteral(", ") + foxClockText(timeOfDay);
    }
    return text + startFollowsText(*offset.dayOff, startDate);
  }
  switch (clock::withinTolerance(offset, hunt::Hunt::kCheckToleranceMs)) {
    case clock::WithinTolerance::Within:
      return QCoreApplication::translate("Hunt", "geprüft");
    case clock::WithinTolerance::CannotTell:
      // The fox answered too slowly for its ± to say whether it lies within.
      return QCoreApplication::translate("Hunt", "unsicher: %1").arg(foxClockText(offset));
    case clock::WithinTolerance::Outside:
    // Not expected here, since the switch above lets a found offset alone through; it shares the
    // plain figure with Outside.
    case clock::WithinTolerance::NotFound:
      break;
  }
  return foxClockText(offset);
}

QString clockAfterText(const FoxRow& row, const std::optional<QDate>& startDate) {
  // The newest run decides which field is read: clockSetCheck after a prepare or a clock set,
  // clockNow after a check. A value of the other kind that the row still holds is thus not shown
  // as this run's result.
  switch (row.lastRun) {
    case FoxRow::Run::None:
      return {};
    case FoxRow::Run::Prepare:
    case FoxRow::Run::SetClock:
      return row.clockSetCheck ? clockSetText(*row.clockSetCheck) : QString();
    case FoxRow::Run::Check:
      break;
  }
  // Tested before clockNow, so that a check that failed on a closed port does not show an offset
  // the row may still hold.
  if (row.state == FoxRow::State::Failed && row.failedStep == FoxRow::Step::PortNotOpen) {
    return portNotOpenText();
  }
  return row.clockNow ? clockNowText(*row.clockNow, startDate) : QString();
}

// "Kennung 7 gehört nicht zu dieser Jagd (1–5)".
QString otherHuntText(const QString& identifier, int foxCount) {
  // The identifier comes as text, because configurationText passes "(leer)" for a fox that holds
  // none.
  return QCoreApplication::translate("Hunt", "%1 %2 gehört nicht zu dieser Jagd (1–%3)")
      .arg(fieldName(session::ConfigurationField::Identifier), identifier)
      .arg(foxCount);
}

// What tells another hunt's values from this hunt's: its start, "Start Tag 5, 10:00:00",
// or, where the start is this hunt's, the first other value it holds, "Sendezeit 60 statt
// 90".
QString otherHuntsValuesText(const std::array<int, session::kConfigurationFields>& theirs,
                             const std::array<int, session::kConfigurationFields>& ours) {
  using Field = session::ConfigurationField;
  // Both arrays have one entry per ConfigurationField, in the order of its values, so the enum
  // serves as index for either.
  const auto at = [](const auto& values, Field field) {
    return values.at(static_cast<std::size_t>(field));
  };
  const bool sameStart = std::equal(theirs.begin(), theirs.begin() + kStartFields, ours.begin());
  if (!sameStart) {
    // The plan is just a carrier for huntStartText: the four start fields are filled in, the
    // others keep their defaults and are not read.
    hunt::HuntPlan start;
    start.startDay = at(theirs, Field::StartDay);
    start.startHour = at(theirs, Field::StartHour);
    start.startMinute = at(theirs, Field::StartMinute);
    start.startSecond = at(theirs, Field::StartSecond);
    return QCoreApplication::translate("Hunt", "Start %1").arg(huntStartText(start));
  }
  // The first difference ends the search, so this order decides which value is named: with equal
  // fox counts, a transmit time of 60 against 90 gives "Sendezeit 60 statt 90".
  for (const Field field : {Field::FoxCount, Field::TransmitTime, Field::Runs}) {
    if (at(theirs, field) != at(ours, field)) {
      return QCoreApplication::translate("Hunt", "%1 %2 statt %3")
          .arg(fieldName(field), QString::number(at(theirs, field)),
               QString::number(at(ours, field)));
    }
  }
  // Empty when the start and these three fields agree; a difference in some other field is not
  // named.
  return {};
}

QString configurationText(const FoxRow& row, int foxCount) {
  if (!row.configuration) return {};
  const ConfigurationCheck& check = *row.configuration;
  if (check.outcome == ConfigurationCheck::Outcome::NoReply) {
    return notConfirmedText(noReplyText());
  }
  // Has to come before the comparison of single fields: an identifier that does not fit the hunt
  // is written as a stranger's, "gehört nicht zu dieser Jagd", and not as one value instead of
  // another.
  if (row.state == FoxRow::State::Failed && row.failedStep == FoxRow::Step::Identifier) {
    const QString& held =
        check.held.at(static_cast<std::size_t>(session::ConfigurationField::Identifier));
    return otherHuntText(held.isEmpty() ? QCoreApplication::translate("Hunt", "(leer)") : held,
                         foxCount);
  }
  if (check.differing.empty()) return QCoreApplication::translate("Hunt", "geprüft");
  const session::ConfigurationField first = check.differing.front();
  const auto i = static_cast<std::size_t>(first);
  // What the fox holds is text and may be empty, which is written "(leer)" so that the sentence
  // keeps its value; what was sent is a number. `i` indexes both arrays.
  const QString& held = check.held.at(i);
  QString text = QCoreApplication::translate("Hunt", "%1 %2 statt %3")
                     .arg(fieldName(first),
                          held.isEmpty() ? QCoreApplication::translate("Hunt", "(leer)") : held,
                          QString::number(check.sent.at(i)));
  // The first field is already named, so 3 differing fields give " (und 2 weitere)".
  if (check.differing.size() > 1) {
    text += QCoreApplication::translate("Hunt", " (und %1 weitere)")
                .arg(static_cast<int>(check.differing.size()) - 1);
  }
  return text;
}

QString doneAtText(const FoxRow& row) {
  return row.doneAt ? row.doneAt->toLocalTime().time().toString(QStringLiteral("HH:mm:ss"))
                    : QString();
}

// The state, and beside it a newest run that was cut off: "vorbereitet (Prüfen
// unterbrochen)".
QString stateText(const FoxRow& row) {
  const QString state = foxStateText(row.state);
  // The interrupted run stands beside the state and does not replace it: the row keeps what an
  // earlier run achieved.
  if (!row.interruptedRun) return state;
  return QCoreApplication::translate("Hunt", "%1 (%2 unterbrochen)")
      .arg(state, runKindText(*row.interruptedRun));
}

}  // namespace

QString huntColumnTitle(HuntColumn column) {
  // Translated at each call, so that the title follows the translation loaded at that moment; the
  // table itself holds the German keys.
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
  // Failed arrives here, and so would a value outside the enum: an unknown state reads as an error
  // and not as a success.
  return QCoreApplication::translate("Hunt", "Fehler");
}

QString dayOffText(const clock::DayOff& off) {
  // Sets the day number the clock shows against that of the due date: 16 read on 17 December gives
  // "Tag 16 statt 17".
  return QCoreApplication::translate("Hunt", "Tag %1 statt %2").arg(off.dayRead).arg(off.dueDate.day());
}

QString foxClockText(const ClockOffset& offset) {
  const QString text = clockOffsetText(offset.wallOffsetMs(), offset.uncertaintyMs);
  if (offset.wallShiftS == 0) return text;
  return text + QCoreApplication::translate("Hunt", " (Zeitumstellung)");
}

QString signedTenthsText(double offsetMs) {
  // Rounded before the sign is chosen: -40 ms are 0 tenths and give "±0,0 s", -1240 ms are -12
  // tenths and give "−1,2 s". Minutes are not split off, so 72000 ms give "+72,0 s".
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

QString clockOffsetText(double offsetMs, double uncertaintyMs) {
  // Up to and including 50 ms the ± is not written: 2340 ms ±40 ms gives "+2,3 s". atEndText
  // passes 0 to get this form and then adds a ± of its own.
  if (uncertaintyMs <= kTenthKnownMs) {
    const long long tenths = std::llround(offsetMs / kMsPerTenth);
    return signOf(tenths) + unsignedDurationText(std::llabs(tenths), true);
  }
  // Whole seconds, and the ± widened by what the rounding moved, so that the range
  // written holds the whole bracket.
  const long long seconds = std::llround(offsetMs / kMsPerSecond);
  // For 2340 ms ±300 ms the value is 2 s and rounding moved it by 340 ms, so the reach is 640 ms,
  // rounded up to 7 tenths: "+2 s ±0,7 s". With 6 tenths the range would end at 2,6 s and miss the
  // 2,64 s that are possible.
  const double reachMs =
      uncertaintyMs + std::abs(offsetMs - static_cast<double>(seconds) * kMsPerSecond);
  const auto reachTenths = static_cast<long long>(std::ceil(reachMs / kMsPerTenth));
  // 0 goes without signOf, whose "±" would read like a second uncertainty: 200 ms ±300 ms gives "0
  // s ±0,5 s".
  const QString value =
      seconds == 0 ? unsignedDurationText(0, false)
                   : signOf(seconds) + unsignedDurationText(std::llabs(seconds), false);
  return value + QCoreApplication::translate("Hunt", " ±%1,%2 s")
                     .arg(reachTenths / 10)
                     .arg(reachTenths % 10);
}

QString huntCellText(const FoxRow& row, HuntColumn column, int foxCount) {
  // An empty course stands in for callers that have none, and the start date is left to the
  // default of the other overload.
  return huntCellText(row, hunt::FoxCourse{}, column, foxCount);
}

QString huntCellText(const FoxRow& row, const hunt::FoxCourse& course, HuntColumn column,
                     int foxCount, const std::optional<QDate>& startDate) {
  switch (column) {
    case HuntColumn::Rate:
      return rateText(course.rate);
    case HuntColumn::AtEnd:
      return atEndText(course.atEnd);
    case HuntColumn::Fox:
      return QString::number(row.fox);
    case HuntColumn::State:
      return stateText(row);
    case HuntColumn::ClockBefore:
      return clockBeforeText(row);
    case HuntColumn::ClockAfter:
      return clockAfterText(row, startDate);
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
  // A chained arg() fills the lowest marker left, so the calls must follow the order of %1 to %7;
  // the one with three texts takes %2 to %4.
  QString text =
      QCoreApplication::translate(
          "Hunt", "Start: Tag %1, %2:%3:%4 · Füchse: %5 · Sendezeit: %6 s · Durchläufe: %7")
          .arg(plan.startDay)
          .arg(two(plan.startHour), two(plan.startMinute), two(plan.startSecond))
          .arg(plan.foxCount)
          .arg(plan.transmitTimeSeconds)
          .arg(plan.runs);
  return text + pastWarning(startInPast);
}

QString huntPlanText(const hunt::HuntPlan& plan, const hunt::HuntStart& start, bool startInPast,
                     const hunt::StartNotes& notes) {
  // Without a start date there is no end to compute and no past to warn of, so the shorter plan
  // line is written with false and the reason follows it. start.value() may be read only below
  // this return.
  if (!start) {
    return huntPlanText(plan, false) + QStringLiteral(" – ") + noStartDateText(start.error(), plan);
  }
  // Marker %5 is the end: huntEnd works it out from plan and start, and huntEndText shortens it
  // against that start.
  QString text = QCoreApplication::translate("Hunt",
                                             "Start: Tag %1, %2:%3:%4 · Ende: %5 · Füchse: %6 · "
                                             "Sendezeit: %7 s · Durchläufe: %8")
                     .arg(plan.startDay)
                     .arg(twoDigits(plan.startHour), twoDigits(plan.startMinute),
                          twoDigits(plan.startSecond),
                          huntEndText(start.value(), hunt::huntEnd(plan, start.value())))
                     .arg(plan.foxCount)
                     .arg(plan.transmitTimeSeconds)
                     .arg(plan.runs);
  return text + pastWarning(startInPast) + startNotesText(notes);
}

QString huntDatesText(const QDateTime& start, const QDateTime& end) {
  return QCoreApplication::translate("Hunt", "Start: %1 · Ende: %2")
      .arg(dateTimeText(start), dateTimeText(end));
}

QString noStartDateText(const hunt::NoStartDate& why, const hunt::HuntPlan& plan) {
  using Reason = hunt::NoStartDate::Reason;
  switch (why.reason) {
    case Reason::MonthLacksDay:
      // The bounds keep month - 1 inside the table. Month 2 and day 30 give "Der Februar hat
      // keinen Tag 30"; a month outside 1 to 12 falls through to the general sentence at the end.
      if (why.month >= 1 && why.month <= static_cast<int>(kMonthNames.size())) {
        return QCoreApplication::translate("Hunt", "Der %1 hat keinen Tag %2")
            .arg(QCoreApplication::translate(
                "Hunt", kMonthNames.at(static_cast<std::size_t>(why.month - 1))))
            .arg(why.day);
      }
      break;
    case Reason::NoSuchTime:
      return QCoreApplication::translate("Hunt", "Die Startzeit %1:%2:%3 gibt es nicht")
          .arg(twoDigits(plan.startHour), twoDigits(plan.startMinute),
               twoDigits(plan.startSecond));
    case Reason::TimeSkipped:
      // The time comes from the plan, the date from `why`, which names the very day on which the
      // clocks skip that time.
      return QCoreApplication::translate(
                 "Hunt", "Die Startzeit %1:%2:%3 gibt es am %4 nicht: die Uhr wird vorgestellt")
          .arg(twoDigits(plan.startHour), twoDigits(plan.startMinute),
               twoDigits(plan.startSecond),
               QDate(why.year, why.month, why.day).toString(QStringLiteral("dd.MM.yyyy")));
    case Reason::NoSuchDay:
      break;
  }
  // Shared by NoSuchDay and by MonthLacksDay with a month that has no name in the table; both need
  // just the day number.
  return QCoreApplication::translate("Hunt", "Einen Tag %1 hat kein Monat").arg(why.day);
}

QString huntNowText(const hunt::HuntSlot& slot) {
  using Phase = hunt::HuntSlot::Phase;
  switch (slot.phase) {
    case Phase::Before:
      break;
    case Phase::During: {
      // 61500 ms left are the 62nd second begun, written "1:02": the seconds are padded, the
      // minutes are not.
      const long long left = secondsBegun(slot.left);
      return QCoreApplication::translate("Hunt", "Jetzt sendet Fuchs %1 – noch %2:%3")
          .arg(slot.fox)
          .arg(left / 60)
          .arg(twoDigits(static_cast<int>(left % 60)));
    }
    case Phase::After:
      return QCoreApplication::translate("Hunt", "Die Jagd ist vorbei");
  }
  // The other two phases have returned, so the start still lies ahead and untilStart is the figure
  // to write.
  const long long until = secondsBegun(slot.untilStart);
  constexpr long long kMinuteS = 60, kHourS = 60 * kMinuteS, kDayS = 24 * kHourS;
  const long long days = until / kDayS;
  const long long hours = until % kDayS / kHourS;
  const long long minutes = until % kHourS / kMinuteS;
  // At most two units are written and the rest is cut off, not rounded: 183600 s give "Start in 2
  // Tagen 3 h". From a day on the minutes are dropped, from an hour on the seconds.
  if (days >= 2)
    return QCoreApplication::translate("Hunt", "Start in %1 Tagen %2 h").arg(days).arg(hours);
  if (days == 1) return QCoreApplication::translate("Hunt", "Start in 1 Tag %1 h").arg(hours);
  if (hours >= 1)
    return QCoreApplication::translate("Hunt", "Start in %1 h %2 min").arg(hours).arg(minutes);
  if (minutes >= 1) return QCoreApplication::translate("Hunt", "Start in %1 min").arg(minutes);
  // Less than a minute is left here, so `until` needs no further division.
  return QCoreApplication::translate("Hunt", "Start in %1 s").arg(until);
}

QString huntNowWithoutStartText(const hunt::NoStartDate& why) {
  // Names the setting that helps: a time that is skipped or does not exist needs another time, the
  // remaining reasons another day.
  if (why.reason == hunt::NoStartDate::Reason::TimeSkipped ||
      why.reason == hunt::NoStartDate::Reason::NoSuchTime) {
    return QCoreApplication::translate("Hunt", "Kein Start – Startzeit ändern");
  }
  return QCoreApplication::translate("Hunt", "Kein Start – Starttag ändern");
}

QString scheduleFoxText(int fox) { return QCoreApplication::translate("Hunt", "Fuchs %1").arg(fox); }

QString cycleTimeText(std::chrono::seconds intoCycle) {
  // Minutes run on past the hour: 125 s give "2:05", 3725 s give "62:05".
  const long long s = intoCycle.count();
  return QStringLiteral("%1:%2").arg(s / 60).arg(twoDigits(static_cast<int>(s % 60)));
}

QString connectedFoxText(const hunt::HuntRecord& record, const hunt::CableFox& cable,
                         const session::LineState& line) {
  using Kind = hunt::ConnectedFox::Kind;
  // The states without an identifier are answered at once; placeOnCable is asked just for a fox
  // whose identifier was read.
  switch (cable.connected.kind) {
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
  const hunt::CheckPlace onCable = hunt::placeOnCable(record, cable);
  // Goes from the most specific answer to the least: a fox of this hunt by its number, then a
  // stranger that strangerText can describe, then the bare identifier.
  if (onCable.placed()) {
    return QCoreApplication::translate("Hunt", "Fuchs %1 angeschlossen").arg(onCable.fox);
  }
  if (const QString stranger = strangerText(onCable, record.plan); !stranger.isEmpty()) {
    return QCoreApplication::translate("Hunt", "%1 angeschlossen", "a fox that is none of the hunt's")
        .arg(stranger);
  }
  return QCoreApplication::translate("Hunt",
                                     "Fuchs %1 angeschlossen – gehört nicht zu dieser Jagd")
      .arg(cable.connected.identifier);
}

QString strangerText(const hunt::CheckPlace& stranger, const hunt::HuntPlan& plan) {
  using Found = hunt::CheckPlace::Found;
  switch (stranger.found) {
    case Found::Factory:
      return QCoreApplication::translate("Hunt", "Fuchs ab Werk");
    case Found::NotThisHunts:
      break;
    // An empty text means that there is no stranger to describe here, so callers have to test for
    // it. unplacedText, for one, words OtherHunt itself and does not ask for it here.
    case Found::Fox:
    case Found::NoReply:
    case Found::Unreadable:
    case Found::OtherHunt:
    case Found::PortNotOpen:
      return {};
  }
  // The values the fox holds are set against those this hunt has for the same identifier, and the
  // first difference goes in brackets: "Fuchs mit Kennung 3 einer anderen Jagd (Sendezeit 60 statt
  // 90)".
  return QCoreApplication::translate("Hunt", "Fuchs mit Kennung %1 einer anderen Jagd (%2)")
      .arg(stranger.identifier)
      .arg(otherHuntsValuesText(stranger.holds, plan.configurationFor(stranger.identifier)));
}

QString prepareAgainQuestion(const FoxRow& row) {
  // Brings its own space and brackets, so that the sentence stays whole without a time. With one
  // it reads "Fuchs 3 ist schon geprüft (14:03:11). Noch einmal?".
  const QString done = row.doneAt ? QStringLiteral(" (%1)").arg(doneAtText(row)) : QString();
  // A state other than Checked reads as prepared, so the row has to be a finished one.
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
  // A fox number in the question goes before the state of the cable, which is then not looked at.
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
  const QString stranger = strangerText(hunt::placeOnCable(record, cable), record.plan);
  if (!stranger.isEmpty()) {
    // strangerText supplies the noun after "ein", as in "Am Kabel ist ein Fuchs ab Werk.", so its
    // phrases have to fit behind that article.
    return QCoreApplication::translate("Hunt", "Am Kabel ist ein %1.", "a fox that is none of the hunt's")
        .arg(stranger);
  }
  return QCoreApplication::translate("Hunt",
                                     "Am Kabel ist ein Fuchs mit Kennung %1, nicht aus dieser Jagd.")
      .arg(cable.connected.identifier);
}

const FoxRow* rowOf(const hunt::HuntRecord& record, int fox) {
  // Foxes count from 1 and rows from 0, so fox 3 is row 2. A number without a row, 0 included,
  // gives nullptr. The pointer leads into `record` and holds as long as its rows stay as they are.
  if (fox < 1 || fox > static_cast<int>(record.rows.size())) return nullptr;
  return &record.rows.at(static_cast<std::size_t>(fox - 1));
}

}  // namespace

QString prepareQuestionText(const hunt::HuntRecord& record, const hunt::PrepareQuestion& question,
                            const hunt::CableFox& cable) {
  using Kind = hunt::PrepareQuestion::Kind;
  const FoxRow* row = rowOf(record, question.fox);
  // An empty text means that there is nothing to ask; a fox number outside the table ends here as
  // well, before `row` is read.
  if (question.kind == Kind::None || row == nullptr) return {};
  if (question.kind == Kind::Again) {
    return prepareAgainQuestion(*row) + u'\n' + cableSentence(record, question, cable);
  }
  if (question.kind == Kind::Stranger) {
    return cableSentence(record, question, cable) + u' ' +
           QCoreApplication::translate("Hunt", "Als Fuchs %1 vorbereiten?").arg(question.fox);
  }
  // The kind left is another fox of this hunt on the cable. Without its number 0 stands in, for
  // which rowOf finds no row, so the brackets stay empty instead of a null pointer being read.
  const FoxRow* onCable = rowOf(record, question.cableFox.value_or(0));
  QString text =
      QCoreApplication::translate("Hunt", "Am Kabel ist Fuchs %1 (%2). Als Fuchs %3 vorbereiten?")
          .arg(question.cableFox.value_or(0))
          .arg(onCable != nullptr ? foxStateText(onCable->state) : QString())
          .arg(question.fox);
  // This is about the fox to be prepared, not the one on the cable: the user learns that its row
  // is already done. alreadyDoneText ends without a full stop, so one is added.
  if (hunt::rowDone(*row)) text += u'\n' + alreadyDoneText(*row) + u'.';
  return text;
}

QString alreadyDoneText(const FoxRow& row) {
  // Like prepareAgainQuestion, this tells Checked from the rest, so it is meant for a row that
  // rowDone accepts.
  return (row.state == FoxRow::State::Checked
              ? QCoreApplication::translate("Hunt", "Fuchs %1 ist schon geprüft")
              : QCoreApplication::translate("Hunt", "Fuchs %1 ist schon vorbereitet"))
      .arg(row.fox);
}

namespace {

// What a check or a clock set found on the cable instead of a fox of this hunt; empty
// for a fox.
QString unplacedText(const hunt::CheckPlace& found, const hunt::HuntPlan& plan) {
  using Found = hunt::CheckPlace::Found;
  switch (found.found) {
    case Found::Fox:
      return {};
    case Found::NoReply:
      return QCoreApplication::translate("Hunt", "kein Fuchs antwortet");
    case Found::Unreadable:
      return notAClockText();
    case Found::OtherHunt:
      // Here the identifier alone rules the fox out, so it is set against the hunt's range of
      // foxes; strangers whose values differ go to strangerText.
      return otherHuntText(QString::number(found.identifier), plan.foxCount);
    case Found::Factory:
    case Found::NotThisHunts:
      return strangerText(found, plan);
    case Found::PortNotOpen:
      return portNotOpenText();
  }
  return {};
}

}  // namespace

QString checkUnplacedText(const hunt::CheckPlace& found, const hunt::HuntPlan& plan) {
  const QString what = unplacedText(found, plan);
  // Empty means that the check found a fox of this hunt, so there is no refusal to report.
  if (what.isEmpty()) return {};
  return QCoreApplication::translate("Hunt", "Fuchs prüfen: %1 – keine Zeile geändert").arg(what);
}

QString clockSetUnplacedText(const hunt::CheckPlace& found, const hunt::HuntPlan& plan) {
  const QString what = unplacedText(found, plan);
  // As for a check, a fox of this hunt gives no message; the sentence below also tells that no
  // clock was set.
  if (what.isEmpty()) return {};
  return QCoreApplication::translate("Hunt",
                                     "Uhr stellen: %1 – keine Uhr gestellt, keine Zeile geändert")
      .arg(what);
}

QString unreadableRecordText(const QString& path, const hunt::RecordProblem& reason) {
  // For a single record with no other hunt opened; unreadableRecordsText sends that case here and
  // words the others itself. One arg() call fills reason and path together, so a % in either is
  // left alone.
  return QCoreApplication::translate(
             "Hunt",
             "Das Protokoll der letzten Jagd ist nicht lesbar: %1\n%2\n\nEine neue Jagd beginnt in "
             "einer neuen Datei; die Datei bleibt, wie sie ist.")
      .arg(recordProblemText(reason), shownPath(path));
}

QString recordWriteFailedText(const QString& path, const hunt::RecordProblem& failure) {
  // The path is %1 and the reason %2, the other way round than in unreadableRecordText, so the
  // arguments cannot be copied from there.
  return QCoreApplication::translate("Hunt", "Protokoll nicht gespeichert (%1): %2")
      .arg(shownPath(path), recordProblemText(failure));
}

}  // namespace tamrelo::ui
