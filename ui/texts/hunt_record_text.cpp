#include "hunt_record_text.h"

#include <QCoreApplication>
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
  if (run.interrupted) return QCoreApplication::translate("Hunt", "unterbrochen");
  if (!run.finished()) return QCoreApplication::translate("Hunt", "läuft …");
  // A clock set that held leaves its row's state as it was: the run says what it did.
  if (run.kind == FoxRow::Run::SetClock && run.state != FoxRow::State::Failed) {
    return QCoreApplication::translate("Hunt", "gestellt");
  }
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
  if (!offset || offset->outcome != hunt::ClockOffset::Outcome::Found) return {};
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
    if (run.startedAt && run.endedAt) span += QStringLiteral("–") + timeOfDay(*run.endedAt);
    QString line = QCoreApplication::translate("Hunt", "%1 %2: %3")
                       .arg(span, runKindText(run.kind), runOutcomeText(run));
    line += offsetPart(QT_TRANSLATE_NOOP("Hunt", "Uhr vorher"), run.clockBefore, run.clockBeforeAt);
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
  if (files.size() == 1 && !huntLoaded) {
    return unreadableRecordText(files.front().path, files.front().reason);
  }
  QStringList each;
  for (const auto& file : files) each << file.path + QStringLiteral(": ") + file.reason;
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

QString huntStartText(const hunt::HuntPlan& plan) {
  const auto two = [](int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
  };
  return QCoreApplication::translate("Hunt", "Tag %1, %2:%3:%4")
      .arg(plan.startDay)
      .arg(two(plan.startHour), two(plan.startMinute), two(plan.startSecond));
}

QString foxesDoneText(int foxesDone, int foxCount) {
  return QCoreApplication::translate("Hunt", "%1 von %2 fertig").arg(foxesDone).arg(foxCount);
}

QString openRecordFailedText(const QString& path, const QString& reason) {
  return QCoreApplication::translate("Hunt", "Das Protokoll lässt sich nicht öffnen: %1\n%2")
      .arg(reason, path);
}

}  // namespace tamrelo::ui
