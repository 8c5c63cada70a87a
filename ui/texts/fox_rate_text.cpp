#include "fox_rate_text.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hunt_text.h"

namespace tamrelo::ui {
namespace {

// U+2212, as wide as the plus, as the offsets are written.
const QString kMinus = QStringLiteral("\u2212");
constexpr double kTenthsPerUnit = 10;
constexpr double kMsPerSecond = 1000;
// A ± that rounds to less than a tenth changes no figure written to the tenth.
constexpr double kPlusMinusShownMs = 50;

// A ± to the tenth, rounded up so that the range written holds the whole of it.
long long tenthsUp(double value) {
  // A hair below, so that 0,4 measured as 0,40000001 stays 0,4.
  return static_cast<long long>(std::ceil(value * kTenthsPerUnit - 1e-9));
}

}  // namespace

double secondsPerDay(const hunt::ClockRate& rate) { return rate.ppm * hunt::kSecondsPerDayPerPpm; }

QString rateText(const std::optional<hunt::ClockRate>& rate) {
  if (!rate || rate->uncertaintyPpm > std::abs(rate->ppm)) return QStringLiteral("–");
  const double perDay = secondsPerDay(*rate);
  const long long tenths = std::llround(perDay * kTenthsPerUnit);
  const QString sign = tenths == 0 ? QStringLiteral("±") : tenths < 0 ? kMinus : QStringLiteral("+");
  // Whole and tenths apart, so that each language writes its own decimal sign.
  QString text = QCoreApplication::translate("Hunt", "%1%2,%3 s/Tag")
                     .arg(sign)
                     .arg(std::llabs(tenths) / 10)
                     .arg(std::llabs(tenths) % 10);
  if (rate->uncertaintyPpm * kTenthsPerUnit > std::abs(rate->ppm)) {
    const long long plusMinus = tenthsUp(rate->uncertaintyPpm * hunt::kSecondsPerDayPerPpm);
    text += QCoreApplication::translate("Hunt", " ±%1,%2")
                .arg(plusMinus / 10)
                .arg(plusMinus % 10);
  }
  return text;
}

QString atEndText(const std::optional<hunt::OffsetAt>& atEnd) {
  if (!atEnd) return QStringLiteral("–");
  QString text = clockOffsetText(atEnd->wallOffsetMs(), 0);
  if (atEnd->uncertaintyMs >= kPlusMinusShownMs) {
    const long long plusMinus = tenthsUp(atEnd->uncertaintyMs / kMsPerSecond);
    text += QCoreApplication::translate("Hunt", " ±%1,%2 s").arg(plusMinus / 10).arg(plusMinus % 10);
  }
  return text;
}

QString toleranceText(int toleranceMs) {
  // The tolerance is never 0, so the figure always has its plus to be replaced.
  return QStringLiteral("±") + signedTenthsText(std::abs(toleranceMs)).mid(1);
}

QString rateAxisText(double seconds, int decimals) {
  const QString figure = QString::number(std::abs(seconds), 'f', std::max(decimals, 0));
  const qsizetype point = figure.indexOf(u'.');
  const QString sign = seconds < 0 ? kMinus : QStringLiteral("+");
  // Whole and decimals apart, so that each language writes its own decimal sign.
  if (point < 0) return sign + QCoreApplication::translate("Hunt", "%1 s").arg(figure);
  return sign +
         QCoreApplication::translate("Hunt", "%1,%2 s").arg(figure.left(point), figure.mid(point + 1));
}

QString ratePictureTimeText(const QDateTime& moment) {
  return moment.toLocalTime().toString(QStringLiteral("dd.MM. HH:mm"));
}

QString ratePictureEndText(const QDateTime& end) {
  return QCoreApplication::translate("Hunt", "Ende %1").arg(ratePictureTimeText(end));
}

QString offAtEndText(const std::vector<hunt::OffAtEnd>& foxes) {
  if (foxes.empty()) return {};
  if (foxes.size() == 1) {
    return QCoreApplication::translate("Hunt", "Fuchs %1 ist am Ende %2 daneben – Uhr stellen")
        .arg(foxes.front().fox)
        .arg(clockOffsetText(foxes.front().offsetMs, 0));
  }
  QStringList each;
  for (const hunt::OffAtEnd& fox : foxes) {
    each << QCoreApplication::translate("Hunt", "%1 (%2)", "a fox and its offset at the end")
                .arg(fox.fox)
                .arg(clockOffsetText(fox.offsetMs, 0));
  }
  const QString last = each.takeLast();
  return QCoreApplication::translate("Hunt", "Füchse %1 und %2 sind am Ende daneben – Uhr stellen")
      .arg(each.join(QStringLiteral(", ")), last);
}

}  // namespace tamrelo::ui
