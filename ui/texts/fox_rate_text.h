#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "hunt/fox_rate.h"

namespace tamrelo::ui {

// The words for how fast a fox's clock runs and where it will stand at the hunt's end
// (hunt/fox_rate.h): the hunt window's columns "Gang" and "Am Ende" and the line under
// its table.

// "Gang": seconds a day to a tenth, "+1,7 s/Tag", with its ± ("+1,7 s/Tag ±0,4") where
// that is more than a tenth of the figure; "–" without a rate or while the ± is larger
// than the figure itself (the fox may as well gain as lose).
QString rateText(const std::optional<hunt::ClockRate>& rate);
// The rate in seconds per day, as the column rounds it.
double secondsPerDay(const hunt::ClockRate& rate);

// "Am Ende": the offset at the hunt's end as "Uhr vorher" writes one ("+0,9 s", "−1 min
// 12,0 s"), with its ± where that reaches a tenth ("+0,9 s ±0,3 s"); "–" without one.
QString atEndText(const std::optional<hunt::OffsetAt>& atEnd);

// The end tolerance as a band: "±0,5 s".
QString toleranceText(int toleranceMs);

// A mark of the value axis of "Gang der Füchse": "+2 s", "−0,5 s" (U+2212), with
// `decimals` decimals.
QString rateAxisText(double seconds, int decimals);

// The labels under the time axis of "Gang der Füchse", in local time: "18.12. 20:15",
// and its end "Ende 19.12. 12:45".
QString ratePictureTimeText(const QDateTime& moment);
QString ratePictureEndText(const QDateTime& end);

// The line under the table: "Fuchs 3 ist am Ende +1,2 s daneben – Uhr stellen", for
// several "Füchse 2 (+1,2 s) und 4 (−0,8 s) sind am Ende daneben – Uhr stellen"; empty
// for none.
QString offAtEndText(const std::vector<hunt::OffAtEnd>& foxes);

}  // namespace tamrelo::ui
