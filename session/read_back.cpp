#include "read_back.h"

#include "protocol/integer_text.h"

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
const std::array<QString, kConfigValues> kFieldNames = {
    QStringLiteral("Starttag"),     QStringLiteral("Startstunde"), QStringLiteral("Startminute"),
    QStringLiteral("Startsekunde"), QStringLiteral("Kennung"),     QStringLiteral("Fuchsanzahl"),
    QStringLiteral("Sendezeit"),    QStringLiteral("Durchläufe")};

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
  if (firstDiffering < 0) return QStringLiteral("Konfiguration übertragen und geprüft");
  const int sent = static_cast<std::uint8_t>(sentFrame.at(1 + firstDiffering));
  const QString held = reply.line(firstDiffering);
  QString verdict = QStringLiteral("Fuchs hält andere Werte: %1 %2 statt %3")
                        .arg(kFieldNames.at(static_cast<std::size_t>(firstDiffering)),
                             held.isEmpty() ? QStringLiteral("(leer)") : held,
                             QString::number(sent));
  if (differing > 1) verdict += QStringLiteral(" (und %1 weitere)").arg(differing - 1);
  return verdict;
}

QString clockVerdict(const protocol::ReplyBuffer& reply, const QDate& pcDate,
                     const protocol::PcClock& pcAtReply) {
  std::array<int, 4> transmitter{};
  for (int i = 0; i < 4; ++i) {
    const auto value = protocol::parseIntegerText(reply.line(i));
    if (!value) return QStringLiteral("Uhr nicht bestätigt: Antwort unlesbar");
    transmitter.at(static_cast<std::size_t>(i)) = value.value();
  }
  int days = transmitter[0] - pcAtReply.day;
  if (days > kHalfMonthDays) days -= pcDate.addMonths(-1).daysInMonth();
  if (days < -kHalfMonthDays) days += pcDate.daysInMonth();
  const int ahead = days * kSecondsPerDay +
                    (transmitter[1] - pcAtReply.hour) * kSecondsPerHour +
                    (transmitter[2] - pcAtReply.minute) * kSecondsPerMinute +
                    (transmitter[3] - pcAtReply.second);
  if (ahead == 0) return QStringLiteral("Uhr gestellt und geprüft");
  return QStringLiteral("Fuchs-Uhr weicht um %1 s ab – %2")
      .arg(std::abs(ahead))
      .arg(ahead > 0 ? QStringLiteral("geht vor") : QStringLiteral("geht nach"));
}

QString configurationUnconfirmed() {
  return QStringLiteral("Konfiguration nicht bestätigt: keine Antwort vom Fuchs");
}

QString clockUnconfirmed() { return QStringLiteral("Uhr nicht bestätigt: keine Antwort vom Fuchs"); }

}  // namespace tamrelo::session
