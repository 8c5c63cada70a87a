#include "read_back.h"

#include "protocol/clock_reply.h"
#include "protocol/integer_text.h"
#include "protocol/reply_moment.h"

#include <QCoreApplication>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace tamrelo::session {
namespace {

constexpr int kConfigValues = 8;
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr int kSecondsPerHour = 60 * 60;
constexpr int kSecondsPerMinute = 60;
// A day of the month further apart than this lies in the neighbouring month.
constexpr int kHalfMonthDays = 15;

// The configuration's fields in the order of the frame and of the reply.
constexpr std::array<const char*, kConfigValues> kFieldNames = {
    QT_TRANSLATE_NOOP("ReadBack", "Starttag"),     QT_TRANSLATE_NOOP("ReadBack", "Startstunde"),
    QT_TRANSLATE_NOOP("ReadBack", "Startminute"),  QT_TRANSLATE_NOOP("ReadBack", "Startsekunde"),
    QT_TRANSLATE_NOOP("ReadBack", "Kennung"),      QT_TRANSLATE_NOOP("ReadBack", "Fuchsanzahl"),
    QT_TRANSLATE_NOOP("ReadBack", "Sendezeit"),    QT_TRANSLATE_NOOP("ReadBack", "Durchläufe")};

// A field's name in the language of the translation loaded.
QString fieldName(int index) {
  return QCoreApplication::translate("ReadBack", kFieldNames.at(static_cast<std::size_t>(index)));
}

bool holds(const QString& line, int sent) {
  const auto value = protocol::parseIntegerText(line);
  return value && value.value() == sent;
}

}  // namespace

QString configurationVerdict(const QByteArray& sentFrame, const protocol::ReplyBuffer& reply) {
  int firstDiffering = -1;
  int differing = 0;
  for (int i = 0; i < kConfigValues; ++i) {
    const int sent = static_cast<std::uint8_t>(sentFrame.at(1 + i));
    if (holds(reply.line(i), sent)) continue;
    if (firstDiffering < 0) firstDiffering = i;
    ++differing;
  }
  if (firstDiffering < 0) {
    return QCoreApplication::translate("ReadBack", "Konfiguration übertragen und geprüft");
  }
  const int sent = static_cast<std::uint8_t>(sentFrame.at(1 + firstDiffering));
  const QString held = reply.line(firstDiffering);
  QString verdict =
      QCoreApplication::translate("ReadBack", "Fuchs hält andere Werte: %1 %2 statt %3")
          .arg(fieldName(firstDiffering),
               held.isEmpty() ? QCoreApplication::translate("ReadBack", "(leer)") : held,
               QString::number(sent));
  if (differing > 1) {
    verdict += QCoreApplication::translate("ReadBack", " (und %1 weitere)").arg(differing - 1);
  }
  return verdict;
}

QString clockVerdict(const protocol::ReplyBuffer& reply, const QDate& pcDate,
                     const protocol::PcClock& pcAtReply) {
  const auto read = protocol::readClockReply(reply);
  if (!read) {
    return QCoreApplication::translate("ReadBack", "Uhr nicht bestätigt: Antwort unlesbar");
  }
  const protocol::TransmitterClock& transmitter = read.value();
  int days = transmitter.day - pcAtReply.day;
  if (days > kHalfMonthDays) days -= pcDate.addMonths(-1).daysInMonth();
  if (days < -kHalfMonthDays) days += pcDate.daysInMonth();
  const int ahead = days * kSecondsPerDay + transmitter.secondOfDay() -
                    (pcAtReply.hour * kSecondsPerHour + pcAtReply.minute * kSecondsPerMinute +
                     pcAtReply.second);
  if (ahead == 0) return QCoreApplication::translate("ReadBack", "Uhr gestellt und geprüft");
  return ahead > 0
             ? QCoreApplication::translate("ReadBack", "Fuchs-Uhr weicht um %1 s ab – geht vor")
                   .arg(ahead)
             : QCoreApplication::translate("ReadBack", "Fuchs-Uhr weicht um %1 s ab – geht nach")
                   .arg(-ahead);
}

QDateTime pcClockWhenRead(std::chrono::steady_clock::time_point queryLeft,
                          std::chrono::microseconds byteTime,
                          std::chrono::steady_clock::time_point steadyNow,
                          const QDateTime& wallNow) {
  return protocol::wallTimeOfArrival(queryLeft + byteTime, steadyNow, wallNow);
}

QString configurationUnconfirmed() {
  return QCoreApplication::translate("ReadBack",
                                     "Konfiguration nicht bestätigt: keine Antwort vom Fuchs");
}

QString clockUnconfirmed() {
  return QCoreApplication::translate("ReadBack", "Uhr nicht bestätigt: keine Antwort vom Fuchs");
}

}  // namespace tamrelo::session
