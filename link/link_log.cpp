/*
 * Turns line events into debug messages of the lcLink category, one message per event and with no
 * state kept between calls. The entry points check the category, take the wall-clock time and
 * stream the parts; noquote and nospace leave the spacing to the literals. Bytes appear as hex
 * pairs with a space between them.
 */
#include "link_log.h"

#include "port_name.h"

#include <QDateTime>
#include <QMetaEnum>

namespace tamrelo::link {

// Debug off, so that nothing is written until the rules ask for it.
Q_LOGGING_CATEGORY(lcLink, "tamrelo.link", QtWarningMsg)

namespace linelog {
namespace {

using Clock = std::chrono::steady_clock;

QString timeOfDay(const QDateTime& moment) {
  return moment.toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString now() { return timeOfDay(QDateTime::currentDateTime()); }

// The fallback below the switch serves a value that is none of the three names, so the message
// keeps a word in that place.
const char* severityName(ProcessError::Severity severity) {
  switch (severity) {
    case ProcessError::kError: return "error";
    case ProcessError::kWarning: return "warning";
    case ProcessError::kNotice: return "notice";
  }
  return "report";
}

// Enum must be registered with Qt's meta-object system. valueToKey() gives null for a value
// without a key, hence the question mark.
template <typename Enum>
const char* enumName(Enum value) {
  const char* name = QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
  return name != nullptr ? name : "?";
}

}  // namespace

void sent(const QByteArray& frame) {
  if (!lcLink().isDebugEnabled()) return;
  qCDebug(lcLink).noquote().nospace() << now() << " sent " << frame.toHex(' ');
}

void received(const QByteArray& cluster, Clock::time_point firstByte) {
  if (!lcLink().isDebugEnabled()) return;
  const QDateTime wallNow = QDateTime::currentDateTime();
  // A steady clock has no time of day, so the age of the first byte is taken on that clock and
  // subtracted from the wall time. With wallNow at 14:03:05.412 and an age of 252 ms, the message
  // shows 14:03:05.160.
  const auto sinceFirstByte =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - firstByte);
  qCDebug(lcLink).noquote().nospace()
      << timeOfDay(wallNow) << " received " << cluster.toHex(' ') << " (first byte "
      << timeOfDay(wallNow.addMSecs(-sinceFirstByte.count())) << ')';
}

void opened(const QString& commPort, const QString& device) {
  if (!lcLink().isDebugEnabled()) return;
  // The name the user gave, where it is not the device's own.
  const QString given = commPort == device ? QString() : QStringLiteral(" (%1)").arg(commPort);
  qCDebug(lcLink).noquote().nospace() << now() << " opened " << device << given;
}

void closed(const QString& device) {
  if (!lcLink().isDebugEnabled()) return;
  qCDebug(lcLink).noquote().nospace() << now() << " closed " << device;
}

// The device name is worked out from commPort again, since a failed open has no open device to
// name: on Unix, COM1 is logged as /dev/ttyS0.
void report(const QString& commPort, const ProcessError& error) {
  if (!lcLink().isDebugEnabled()) return;
  qCDebug(lcLink).noquote().nospace()
      << now() << ' ' << severityName(error.severity) << ' ' << deviceNameForCommPort(commPort)
      << ' ' << enumName(error.place) << ' ' << enumName(error.code) << ": " << error.message;
}

}  // namespace linelog
}  // namespace tamrelo::link
