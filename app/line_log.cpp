#include "line_log.h"

#include "console.h"

#include <QLoggingCategory>
#include <QMessageLogContext>
#include <QtGlobal>

namespace tamrelo::app {
namespace {

void writeLogLine(QtMsgType /*type*/, const QMessageLogContext& context, const QString& message) {
  const char* category = context.category != nullptr ? context.category : "default";
  writeToConsole(ConsoleStream::Error,
                 logLine(QTime::currentTime(), QString::fromLatin1(category), message));
}

}  // namespace

void startLineLog() {
  QLoggingCategory::setFilterRules(QStringLiteral("tamrelo.*=true"));
  qInstallMessageHandler(writeLogLine);
}

QString logLine(QTime time, QStringView category, QStringView message) {
  QString line = time.toString(QStringLiteral("HH:mm:ss.zzz"));
  line += u' ';
  line += category;
  line += u": ";
  line += message;
  line += u'\n';
  return line;
}

}  // namespace tamrelo::app
