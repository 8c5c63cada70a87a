#pragma once

#include <QString>
#include <QStringView>
#include <QTime>

namespace tamrelo::app {

// What goes over the line and what the session makes of it is logged in the categories
// tamrelo.* (tamrelo.link, tamrelo.session), off unless switched on: by --log, or the
// Qt way, QT_LOGGING_RULES="tamrelo.*=true".

// Switches every tamrelo.* category on and writes every message the program logs to
// standard error (where Qt would send it to the system's journal too), one line each
// with its time to the millisecond and its category. For --log; the environment's
// QT_LOGGING_RULES still has the last word over single categories.
void startLineLog();

// One line of the log: "14:03:05.127 tamrelo.link: <message>\n". A message that begins
// with a time of its own ("14:03:05.130 sent 41": the link's, the moment of what it
// tells, which can lie before the moment it is written) keeps that time, in front: each
// line carries one time.
QString logLine(QTime time, QStringView category, QStringView message);

}  // namespace tamrelo::app
