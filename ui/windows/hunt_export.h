#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "hunt/hunt_record.h"

class QPainter;

namespace tamrelo::ui {

// "Protokoll speichern …": the hunt's record as a file to print or to file away.

// What the export writes beside the table.
struct HuntExportStamp {
  QDateTime writtenAt;  // local time
  QString programVersion;
};

// The record as CSV: a header row with the table's column titles, then one row per fox,
// fields between ';', quoted where a field holds ';', '"' or a line break; lines end in
// CRLF. The same words as the table.
QString huntCsv(const hunt::HuntRecord& record);

// The file types the save dialog offers, and which one a file name or filter chose.
enum class HuntExportFormat { Pdf, Csv };
QString huntExportFilters();  // "PDF-Dokument (*.pdf);;CSV-Tabelle (*.csv)"
HuntExportFormat huntExportFormat(const QString& path, const QString& selectedFilter);
// The name with the format's suffix, unless it has it already.
QString withExportSuffix(const QString& path, HuntExportFormat format);

// Write the record to `path`; the system's reason when the file cannot be written.
std::optional<QString> writeHuntCsv(const QString& path, const hunt::HuntRecord& record);
// One A4 page for a hunt of up to about 20 foxes: title, the hunt's values, the table,
// when it was written and by which version.
std::optional<QString> writeHuntPdf(const QString& path, const hunt::HuntRecord& record,
                                    const HuntExportStamp& stamp);
// The PDF's page, painted with `painter` onto whatever device it paints on, as wide as
// that device: the hunt's values with its end, the Sendeplan, the table and the stamp.
void paintHuntRecord(QPainter& painter, const hunt::HuntRecord& record,
                     const HuntExportStamp& stamp);

}  // namespace tamrelo::ui
