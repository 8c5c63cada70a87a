#pragma once

// The line log: what the serial component did on the line, for a user who wants to see
// why a reply did not come. Off by default; on with the logging rules, e.g.
//   QT_LOGGING_RULES="tamrelo.link.debug=true"   (or "tamrelo.*=true" for every log)
// Each message carries the wall-clock time of its event to the millisecond, so that
// the log reads the same with or without a message pattern of its own:
//   14:03:05.130 sent 41
//   14:03:05.412 received 31 32 0d 0a 38 0d 0a (first byte 14:03:05.160)

#include "serial_port_ng.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <chrono>

namespace tamrelo::link {

Q_DECLARE_LOGGING_CATEGORY(lcLink)

// One function per event. Each returns at once while the category is off, before it
// formats anything.
namespace linelog {

void sent(const QByteArray& frame);
void received(const QByteArray& cluster, std::chrono::steady_clock::time_point firstByte);
void opened(const QString& commPort, const QString& device);
void closed(const QString& device);
// A report, as it is raised (whatever ErrorNoise lets through): the place, the code and
// the OS's own message. Failed opens and hang-ups are logged this way.
void report(const QString& commPort, const ProcessError& error);

}  // namespace linelog
}  // namespace tamrelo::link
