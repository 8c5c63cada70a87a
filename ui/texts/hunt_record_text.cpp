/*
 * Builds the sentences about a hunt's record: its runs line by line, its start and progress, and
 * the reasons a record file could not be read. Both run lists walk the runs in the order given,
 * keep those of one fox and put each line together from runKindText, runOutcomeText and
 * dateTimeText. Messages about unreadable records take the reason from recordProblemText and the
 * path from shownPath. The German literals are the lookup keys of Qt's translation, so a reworded
 * one no longer finds its translated text.
 */
#include "hunt_record_text.h"

#include "shown_path.h"

#include <QCoreApplication>
#include <QJsonParseError>
#include <QStringList>

#include "hunt_text.h"

namespace tamrelo::ui {

using hunt::FoxRow;
using hunt::FoxRunRecord;

QString runKindText(FoxRow::Run kind) {
  switch (kind) {
    case FoxRow::Run::Prepare:
      return QCoreApplication::translate("Hunt", "Vorbereiten");
    case FoxRow::Run::Check:
      return QCoreApplication::translate("Hunt", "Prüfen");
    case FoxRow::Run::SetClock:
      return QCoreApplication::translate("Hunt", "Uhr stellen");
    case FoxRow::Run::None:
      break;
  }
  return {};
}

QString runOutcomeText(const FoxRunRecord& run) {
  // Asked before finished(), so that a run that was cut off reads "unterbrochen" whatever
  // finished() says of it.
  if (run.interrupted) return QCoreApplication::translate("Hunt", "unterbrochen");
  if (!run.finished()) return QCoreApplication::translate("Hunt", "läuft …");
  // A clock set that held leaves its row's state as it was: the run says what it did.
  if (run.kind == FoxRow::Run::SetClock && run.state != FoxRow::State::Failed) {
    return QCoreApplication::translate("Hunt", "gestellt");
  }
  // A clock set that failed comes here too and reads "Fehler".
  return foxStateText(run.state);
}

QString dateTimeText(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString foxRunsText(int fox, const std::vector<FoxRunRecord>& runs) {
  QStringList lines;
  for (const FoxRunRecord& run : runs) {
    if (run.fox != fox) continue;
    // A run carried over from a record that kept no start has its end.
    const std::optional<QDateTime> when = run.startedAt ? run.startedAt : run.endedAt;
    // The three texts go in with one arg() call, which fills its markers at once, so a % inside
    // one of them is not taken for a marker.
    lines << QCoreApplication::translate("Hunt", "%1 %2: %3")
                 .arg(when ? dateTimeText(*when) : QStringLiteral("–"), runKindText(run.kind),
                      runOutcomeText(run));
  }
  return lines.join(u'\n');
}

namespace {

QString timeOfDay(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("HH:mm:ss"));
}

// An offset found, and when: " · Uhr vorher +2,3 s um 14:03:07".
QString offsetPart(const char* what, const std::optional<hunt::ClockOffset>& offset,
                   const std::optional<QDateTime>& at) {
  // A query without a usable answer adds nothing to the line, so the callers can append the result
  // untested.
  if (!offset || offset->outcome != hunt::ClockOffset::Outcome::Found) return {};
  // `what` arrives as an untranslated literal, marked with QT_TRANSLATE_NOOP where it is passed,
  // and is looked up here.
  QString text = QStringLiteral(" · ") + QCoreApplication::translate("Hunt", what) + u' ' +
                 foxClockText(*offset);
  if (at) text += QCoreApplication::translate("Hunt", " um %1").arg(timeOfDay(*at));
  return text;
}

}  // namespace

QString foxRunsDetailText(int fox, const std::vector<FoxRunRecord>& runs) {
  QStringList lines;
  for (const FoxRunRecord& run : runs) {
    if (run.fox != fox) continue;
    const std::optional<QDateTime> when = run.startedAt ? run.startedAt : run.endedAt;
    QString span = when ? dateTimeText(*when) : QStringLiteral("–");
    // The end is added just when there is a start as well; without one, `when` already is the end.
    // A run from 14:03:05 to 14:03:11 gives "17.12.2026 14:03:05–14:03:11".
    if (run.startedAt && run.endedAt) span += QStringLiteral("–") + timeOfDay(*run.endedAt);
    QString line = QCoreApplication::translate("Hunt", "%1 %2: %3")
                       .arg(span, runKindText(run.kind), runOutcomeText(run));
    line += offsetPart(QT_TRANSLATE_NOOP("Hunt", "Uhr vorher"), run.clockBefore, run.clockBeforeAt);
    // Written to the millisecond, "14:03:09,000": zzz keeps leading zeros, and the comma sits in a
    // text of its own so that a translation can put its decimal sign there.
    if (run.clockSetAt) {
      line += QStringLiteral(" · ") +
              QCoreApplication::translate("Hunt", "gestellt um %1")
                  .arg(QCoreApplication::translate("Hunt", "%1,%2",
                                                   "a time of day and its milliseconds")
                           .arg(timeOfDay(*run.clockSetAt),
                                run.clockSetAt->toLocalTime().toString(QStringLiteral("zzz"))));
    }
    line += offsetPart(QT_TRANSLATE_NOOP("Hunt", "Uhr"), run.clockNow, run.clockNowAt);
    lines << line;
  }
  return lines.join(u'\n');
}

QString unreadableRecordsText(const std::vector<hunt::Hunt::Loaded::Unreadable>& files,
                              bool huntLoaded) {
  // One file with no hunt opened in its place gets the sentence about the last hunt's record;
  // several files, or a hunt that was opened, need the list below.
  if (files.size() == 1 && !huntLoaded) {
    return unreadableRecordText(files.front().path, files.front().reason);
  }
  QStringList each;
  for (const auto& file : files) {
    each << shownPath(file.path) + QStringLiteral(": ") + recordProblemText(file.reason);
  }
  return QCoreApplication::translate("Hunt", "Diese Protokolle sind nicht lesbar:\n%1\n\n%2")
      .arg(each.join(u'\n'),
           huntLoaded
               ? QCoreApplication::translate(
                     "Hunt",
                     "Sie werden übergangen; geöffnet ist die zuletzt begonnene Jagd, die sich "
                     "lesen lässt. Die Dateien bleiben, wie sie sind.")
               : QCoreApplication::translate(
                     "Hunt",
                     "Eine neue Jagd beginnt in einer neuen Datei; die Dateien bleiben, wie sie "
                     "sind."));
}

QString newHuntQuestion(int foxesDone, int foxCount) {
  return QCoreApplication::translate(
             "Hunt",
             "%1 von %2 Füchsen dieser Jagd sind schon fertig. Eine neue Jagd beginnen? Diese "
             "bleibt gespeichert und lässt sich mit „Jagd öffnen …“ wieder öffnen.")
      .arg(foxesDone)
      .arg(foxCount);
}

// Reads nothing but the four start fields. otherHuntsValuesText relies on this: it passes a plan
// with just these filled in.
QString huntStartText(const hunt::HuntPlan& plan) {
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  // The day fills %1 unpadded, and the second call takes the three markers left: day 17 at
  // 15:00:00 gives "Tag 17, 15:00:00".
  return QCoreApplication::translate("Hunt", "Tag %1, %2:%3:%4")
      .arg(plan.startDay)
      .arg(two(plan.startHour), two(plan.startMinute), two(plan.startSecond));
}

QString foxesDoneText(int foxesDone, int foxCount) {
  return QCoreApplication::translate("Hunt", "%1 von %2 fertig").arg(foxesDone).arg(foxCount);
}

QString openRecordFailedText(const QString& path, const hunt::RecordProblem& reason) {
  return QCoreApplication::translate("Hunt", "Das Protokoll lässt sich nicht öffnen: %1\n%2")
      .arg(recordProblemText(reason), shownPath(path));
}

QString recordProblemText(const hunt::RecordProblem& problem) {
  using Kind = hunt::RecordProblem::Kind;
  // Fills %1 with the place in the record. Markers from %2 on stay open, and the cases that have
  // them add a further arg(), which starts at the lowest marker left.
  const auto at = [&problem](const char* sentence) {
    return QCoreApplication::translate("HuntRecord", sentence).arg(problem.where);
  };
  switch (problem.kind) {
    case Kind::System:
      return problem.value;
    case Kind::FolderNotMade:
      // For this kind `where` holds a folder's path, so it goes through shownPath and not through
      // at().
      return QCoreApplication::translate("HuntRecord", "Der Ordner %1 lässt sich nicht anlegen")
          .arg(shownPath(problem.where));
    case Kind::NoJson:
      // The record problem keeps just Qt's error code and the position; a QJsonParseError is put
      // together from them so that errorString() can give Qt's own words.
      return QCoreApplication::translate("HuntRecord", "kein JSON ab Byte %1: %2")
          .arg(problem.count)
          .arg(QJsonParseError{static_cast<int>(problem.count), problem.jsonError}.errorString());
    case Kind::NoJsonObject:
      return QCoreApplication::translate("HuntRecord", "kein JSON-Objekt");
    case Kind::NotAHuntRecord:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: kein Protokoll einer Fuchsjagd"));
    case Kind::NoObject:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: kein Objekt"));
    case Kind::NoList:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: keine Liste"));
    case Kind::NoNumber:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: keine Zahl"));
    case Kind::NoText:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: kein Text"));
    case Kind::NeitherTrueNorFalse:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: weder true noch false"));
    case Kind::NoDateAndTime:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: kein Datum mit Uhrzeit: %2")).arg(problem.value);
    case Kind::NoDate:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: kein Datum: %2")).arg(problem.value);
    case Kind::UnknownValue:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: unbekannter Wert %2")).arg(problem.value);
    case Kind::OutsideRange:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: %2 liegt außerhalb von %3 bis %4"))
          .arg(problem.value, problem.least, problem.most);
    case Kind::NoWholeNumber:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: keine ganze Zahl: %2")).arg(problem.value);
    case Kind::WrongCount:
      // Two numbers, chained in marker order: 4 entries where 5 were due read "4 Einträge statt
      // 5".
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: %2 Einträge statt %3"))
          .arg(problem.count)
          .arg(problem.expected);
    case Kind::NoneIsNoRun:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: „none“ ist kein Schritt"));
    case Kind::RunNeverOpen:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: ein Schritt ist nie „open“"));
    case Kind::FoxOutOfOrder:
      return at(QT_TRANSLATE_NOOP("HuntRecord", "%1: Fuchs %2 statt %3"))
          .arg(problem.count)
          .arg(problem.expected);
    case Kind::StepRunning:
      return QCoreApplication::translate("HuntRecord", "ein Schritt läuft noch");
  }
  // Reached just for a kind the switch does not name. There is no default, so a compiler can warn
  // when a new kind lacks its text.
  return problem.value;
}

QString exportFailedText(const QString& path, const QString& failure) {
  return QCoreApplication::translate("HuntWindow", "%1 ließ sich nicht speichern: %2")
      .arg(shownPath(path), failure);
}

}  // namespace tamrelo::ui
