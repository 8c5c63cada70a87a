/*
 * Routes Qt's log messages to standard error: the installed handler stamps each with the current
 * time, logLine() prefers a time the message brings along, and writeToConsole() gets the finished
 * text in one call.
 */
#include "line_log.h"

#include "console.h"

#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QtGlobal>

#include <optional>

namespace tamrelo::app {
namespace {

void writeLogLine(QtMsgType /*type*/, const QMessageLogContext& context, const QString& message) {
  const char* category = context.category != nullptr ? context.category : "default";
  writeToConsole(ConsoleStream::Error,
                 logLine(QTime::currentTime(), QString::fromLatin1(category), message));
}

// The log's times: hours to milliseconds.
const QString& timeFormat() {
  static const QString format = QStringLiteral("HH:mm:ss.zzz");
  return format;
}

// The time a message begins with, followed by a space, where it has one.
std::optional<QTime> leadingTime(QStringView message) {
  // The format is as long as the times it describes, 12 characters, so its length also finds the
  // space behind a leading time.
  const qsizetype length = timeFormat().size();
  // A message of 12 characters or fewer stops here, before message[12] is read.
  if (message.size() <= length || message[length] != u' ') return std::nullopt;
  const QTime time = QTime::fromString(message.first(length).toString(), timeFormat());
  if (!time.isValid()) return std::nullopt;
  return time;
}

}  // namespace

void startLineLog() {
  QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
  qInstallMessageHandler(writeLogLine);
}

QString logLine(QTime time, QStringView category, QStringView message) {
  if (const std::optional<QTime> own = leadingTime(message)) {
    time = *own;
    // Drops 13 characters, time and space: "14:03:05.130 sent 41" leaves "sent 41".
    message = message.sliced(timeFormat().size() + 1);
  }
  QString line = time.toString(timeFormat());
  line += u' ';
  line += category;
  line += u": ";
  line += message;
  line += u'\n';
  return line;
}

}  // namespace tamrelo::app
