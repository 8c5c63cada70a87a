#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "hunt/hunt_record.h"

class QPainter;

namespace tamrelo::ui {

// "Protokoll speichern …": the hunt's record as a file to print or to file away.

// What the export writes beside the table.
struct HuntExportStamp {
  QDateTime writtenAt;  // local time
  QString programVersion;
};

// The record as CSV, as a spreadsheet opens it: first the hunt's values, a name and a
// value a line (then the record's own start and end, hunt::recordStart, and the end
// tolerance), then after an empty line a header row with the table's column titles and
// one row per fox with the table's words (the time with its date), followed by the
// offsets as plain numbers in seconds ("Uhr vorher (s)", "Uhr danach (s)"), then "Gang"
// and "Am Ende" in words and as numbers ("Gang (s/Tag)", "Am Ende (s)"): after the
// columns an earlier version wrote, so that each of those keeps its place. Fields
// between ';', quoted where a field holds ';', '"' or a line break; lines end in CRLF.
// The file begins with a byte-order mark (writeHuntCsv), which this text leaves out.
QString huntCsv(const hunt::HuntRecord& record, const QDateTime& writtenAt);

// The file types the save dialog offers, and which one a file name or filter chosen.
enum class HuntExportFormat { Pdf, Csv };
QString huntExportFilters();  // "PDF-Dokument (*.pdf);;CSV-Tabelle (*.csv)"
HuntExportFormat huntExportFormat(const QString& path, const QString& selectedFilter);
// The name with the format's suffix, unless it has it already.
QString withExportSuffix(const QString& path, HuntExportFormat format);

// Write the record to `path`; the system's reason when the file cannot be written. The
// CSV is UTF-8 with a byte-order mark.
std::optional<QString> writeHuntCsv(const QString& path, const hunt::HuntRecord& record,
                                    const QDateTime& writtenAt);
// A4 pages: title, the hunt's values with its end, its start and end with their whole
// dates, the Sendeplan, when the record was made, the table (a failed row marked, an
// "Am Ende" beyond the tolerance too), the foxes off at the end, every fox's runs with
// their times, and when it was written and by which version; each page with its number
// at its foot ("Seite 1 von 2"). The table stays on one page with the lines under it, a
// heading with what it heads, and the closing line with the line before it, so that no
// page holds the closing line alone. One page for a hunt of up to about 20 foxes
// prepared once each.
std::optional<QString> writeHuntPdf(const QString& path, const hunt::HuntRecord& record,
                                    const HuntExportStamp& stamp);

// What writeHuntPdf draws, on any painter: `pageSize` in the device's units, from the
// top left corner. `newPage` starts the next page and says whether there is one (an
// image has none: what does not fit is left off). The rectangles of the table's rows,
// one per fox, on the page each was drawn on.
std::vector<QRectF> paintHuntRecord(QPainter& painter, const QSizeF& pageSize,
                                    const hunt::HuntRecord& record, const HuntExportStamp& stamp,
                                    const std::function<bool()>& newPage);
// The same on one page as large as the painter's device.
std::vector<QRectF> paintHuntRecord(QPainter& painter, const hunt::HuntRecord& record,
                                    const HuntExportStamp& stamp);

// The size of the page's table, a point below its text: eight columns fit the width of
// A4 with every title on one line, in either language.
inline constexpr double kHuntTablePt = 9;

// The widths of the record's table on a line `width` wide, in the painter's font at the
// size the page writes it (kHuntTablePt): each column as wide as its title (bold) and its
// cells, the configuration's taking the rest (fitColumnWidths, column_widths.h), so that
// no title and no cell is cut, in either language. Too wide for the line, the columns
// that say sentences (state, the clock before and after, configuration) wrap between
// their words; figures, times and titles stay whole. Each width holds a cell's padding on either side.
std::vector<double> huntTableWidths(const QPainter& painter, const hunt::HuntRecord& record,
                                    const std::optional<QDateTime>& huntEnd, double width);

}  // namespace tamrelo::ui
