#include "hunt_export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "ui/look/title.h"
#include "hunt/hunt_schedule.h"
#include "hunt_rate_view.h"
#include "hunt_schedule_view.h"
#include "hunt/fox_rate.h"
#include "ui/texts/fox_rate_text.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"
#include "ui/widgets/rate_picture.h"
#include "ui/widgets/schedule_picture.h"

namespace tamrelo::ui {
namespace {

using clock::ClockOffset;
using hunt::FoxRow;

QString csvField(const QString& text) {
  if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r')) {
    return text;
  }
  QString quoted = text;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString csvLine(const QStringList& fields) {
  QStringList out;
  for (const QString& field : fields) out << csvField(field);
  return out.join(u';') + QStringLiteral("\r\n");
}

QStringList headerFields() {
  QStringList fields;
  for (int c = 0; c < kHuntColumns; ++c) fields << huntColumnTitle(static_cast<HuntColumn>(c));
  return fields;
}

// The table's words, but a time with its date: a record may span days (foxes prepared
// the evening before).
QStringList rowFields(const FoxRow& row, const hunt::FoxCourse& course, int foxCount,
                      const std::optional<QDate>& startDate) {
  QStringList fields;
  for (int c = 0; c < kHuntColumns; ++c) {
    const auto column = static_cast<HuntColumn>(c);
    fields << (column == HuntColumn::Time
                   ? (row.doneAt ? dateTimeText(*row.doneAt) : QString())
                   : huntCellText(row, course, column, foxCount, startDate));
  }
  return fields;
}

// Every row's words, in row order.
std::vector<QStringList> tableCells(const hunt::HuntRecord& record,
                                    const std::vector<hunt::FoxCourse>& courses) {
  const hunt::HuntStart start = hunt::recordStart(record);
  const std::optional<QDate> startDate = start ? std::optional(start.value().date()) : std::nullopt;
  std::vector<QStringList> cells;
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    cells.push_back(rowFields(record.rows.at(i), courses.at(i), record.plan.foxCount, startDate));
  }
  return cells;
}

// The page's cells: a time's date above it, and a ± under its figure, so that eight
// columns fit the page's width with every title whole.
std::vector<QStringList> pageCells(const hunt::HuntRecord& record,
                                   const std::vector<hunt::FoxCourse>& courses) {
  std::vector<QStringList> cells = tableCells(record, courses);
  for (QStringList& row : cells) {
    QString& time = row[static_cast<int>(HuntColumn::Time)];
    time.replace(u' ', u'\n');
    for (const HuntColumn column : {HuntColumn::Rate, HuntColumn::AtEnd}) {
      row[static_cast<int>(column)].replace(QStringLiteral(" ±"), QStringLiteral("\n±"));
    }
  }
  return cells;
}

// How wide a cell's text is on its widest line.
double widestLine(const QFontMetricsF& metrics, const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// A number of seconds as a spreadsheet of the interface's language reads it: the
// language's decimal sign, a plain minus, no unit.
QString secondsNumber(double ms, int decimals) {
  QString text = QString::number(ms / 1000.0, 'f', decimals);
  return text.replace(u'.', QCoreApplication::translate(
                                "HuntExport", ",", "the decimal sign of the CSV's numbers"));
}

QString offsetSeconds(const std::optional<ClockOffset>& offset) {
  if (!offset || offset->outcome != ClockOffset::Outcome::Found) return {};
  // As the cell shows it: the fox's clock against the PC's, the hour of a change of summer
  // time since its set as well.
  return secondsNumber(offset->wallOffsetMs(), 3);
}

// "Uhr danach" as a number: after a Prepare or a clock set the set's check in whole
// seconds, after a Check the offset found.
QString clockAfterSeconds(const FoxRow& row) {
  switch (row.lastRun) {
    case FoxRow::Run::None:
      return {};
    case FoxRow::Run::Prepare:
    case FoxRow::Run::SetClock:
      if (!row.clockSetCheck || row.clockSetCheck->outcome != session::ClockCheck::Outcome::Compared)
        return {};
      return QString::number(row.clockSetCheck->aheadSeconds);
    case FoxRow::Run::Check:
      break;
  }
  return offsetSeconds(row.clockNow);
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// The columns an earlier version wrote end at the table's "Zeit".
constexpr int kFirstCsvColumns = static_cast<int>(HuntColumn::Time) + 1;

constexpr int kPdfResolutionDpi = 300;
constexpr double kPdfMarginMm = 15;
constexpr double kTitlePt = 16;
constexpr double kTextPt = 10;
// A cell's text keeps this much of an average character from the cell's edges.
constexpr double kCellPaddingChars = 0.5;
constexpr double kRowHeightLines = 1.4;
const QColor kFailedRowFill(0xfd, 0xe2, 0xe2);
const QColor kFailedText(0xb0, 0x00, 0x00);
// Room above and below the Sendeplan, in lines of the text.
constexpr double kPictureGapLines = 0.3;

}  // namespace

QString huntCsv(const hunt::HuntRecord& record, const QDateTime& writtenAt) {
  const hunt::HuntPlan& plan = record.plan;
  const auto value = [](const char* name, const QString& text) {
    return csvLine({QCoreApplication::translate("HuntExport", name), text});
  };
  QString text;
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Starttag"), QString::number(plan.startDay));
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Startzeit"),
                QStringLiteral("%1:%2:%3")
                    .arg(twoDigits(plan.startHour), twoDigits(plan.startMinute),
                         twoDigits(plan.startSecond)));
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Füchse"), QString::number(plan.foxCount));
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Sendezeit (s)"),
                QString::number(plan.transmitTimeSeconds));
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Durchläufe"), QString::number(plan.runs));
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Protokoll angelegt"), dateTimeText(record.begunAt));
  // The record's own dates, in the zone of the moment it is written.
  const hunt::HuntStart start = hunt::recordStart(record, writtenAt);
  const std::optional<QDateTime> end =
      start ? std::optional(hunt::huntEnd(plan, start.value())) : std::nullopt;
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Start"), start ? dateTimeText(start.value()) : QString());
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Ende"), end ? dateTimeText(*end) : QString());
  text += value(QT_TRANSLATE_NOOP("HuntExport", "Toleranz am Ende (s)"),
                secondsNumber(plan.endToleranceMs, 1));
  text += QStringLiteral("\r\n");
  const QStringList titles = headerFields();
  const auto columns = [](const QStringList& all, int from, int count) { return all.mid(from, count); };
  text += csvLine(columns(titles, 0, kFirstCsvColumns)
                  << QCoreApplication::translate("HuntExport", "Uhr vorher (s)")
                  << QCoreApplication::translate("HuntExport", "Uhr danach (s)")
                  << columns(titles, kFirstCsvColumns, kHuntColumns - kFirstCsvColumns)
                  << QCoreApplication::translate("HuntExport", "Gang (s/Tag)")
                  << QCoreApplication::translate("HuntExport", "Am Ende (s)"));
  const std::vector<hunt::FoxCourse> courses = hunt::foxCourses(record, end);
  const std::vector<QStringList> cells = tableCells(record, courses);
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    const FoxRow& row = record.rows.at(i);
    const hunt::FoxCourse& course = courses.at(i);
    text += csvLine(columns(cells.at(i), 0, kFirstCsvColumns)
                    << offsetSeconds(row.clockBefore) << clockAfterSeconds(row)
                    << columns(cells.at(i), kFirstCsvColumns, kHuntColumns - kFirstCsvColumns)
                    << (course.rate ? secondsNumber(secondsPerDay(*course.rate) * 1000.0, 3)
                                    : QString())
                    << (course.atEnd ? secondsNumber(course.atEnd->wallOffsetMs(), 3) : QString()));
  }
  return text;
}

QString huntExportFilters() {
  return QCoreApplication::translate("HuntExport", "PDF-Dokument (*.pdf)") + QStringLiteral(";;") +
         QCoreApplication::translate("HuntExport", "CSV-Tabelle (*.csv)");
}

HuntExportFormat huntExportFormat(const QString& path, const QString& selectedFilter) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"csv") return HuntExportFormat::Csv;
  if (suffix == u"pdf") return HuntExportFormat::Pdf;
  return selectedFilter.contains(QStringLiteral("*.csv")) ? HuntExportFormat::Csv
                                                          : HuntExportFormat::Pdf;
}

QString withExportSuffix(const QString& path, HuntExportFormat format) {
  const QString suffix =
      format == HuntExportFormat::Csv ? QStringLiteral("csv") : QStringLiteral("pdf");
  return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0 ? path
                                                                            : path + u'.' + suffix;
}

std::optional<QString> writeHuntCsv(const QString& path, const hunt::HuntRecord& record,
                                    const QDateTime& writtenAt) {
  // Whole or not at all: an export that fails halfway leaves no half file behind.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // The mark tells a spreadsheet the file is UTF-8, so that "Füchse" and "−" open as such.
  file.write("\xEF\xBB\xBF");
  file.write(huntCsv(record, writtenAt).toUtf8());
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

std::vector<double> fitColumnWidths(const std::vector<double>& natural, double width,
                                    std::size_t stretch) {
  std::vector<double> widths = natural;
  if (widths.empty() || stretch >= widths.size()) return widths;
  const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
  const double others = total - natural.at(stretch);
  const double narrowest = std::min(natural.at(stretch), width / 4);
  if (total <= width || others + narrowest <= width) {
    widths.at(stretch) = width - others;
    return widths;
  }
  for (double& w : widths) w *= width / total;
  return widths;
}

std::vector<double> huntTableWidths(const QPainter& painter, const hunt::HuntRecord& record,
                                    const std::optional<QDateTime>& huntEnd, double width) {
  QFont font = painter.font();
  font.setPointSizeF(kHuntTablePt);
  const QFontMetricsF plain(font, painter.device());
  font.setBold(true);
  const QFontMetricsF bold(font, painter.device());
  const double padding = plain.averageCharWidth() * kCellPaddingChars;
  const QStringList titles = headerFields();
  const std::vector<QStringList> cells = pageCells(record, hunt::foxCourses(record, huntEnd));
  std::vector<double> natural;
  for (int c = 0; c < kHuntColumns; ++c) {
    double widest = bold.horizontalAdvance(titles.at(c));
    for (const QStringList& row : cells) widest = std::max(widest, widestLine(plain, row.at(c)));
    // A device unit more than the words need: a line laid out exactly as wide as its
    // words may still wrap its last one.
    natural.push_back(std::ceil(widest + 2 * padding) + 1);
  }
  return fitColumnWidths(natural, width, static_cast<std::size_t>(HuntColumn::Configuration));
}

std::vector<QRectF> paintHuntRecord(QPainter& painter, const QSizeF& pageSize,
                                    const hunt::HuntRecord& record, const HuntExportStamp& stamp,
                                    const std::function<bool()>& newPage) {
  std::vector<QRectF> rowRects;
  QPaintDevice* device = painter.device();
  const double width = pageSize.width();
  QFont font = painter.font();
  const auto setFont = [&](double points, bool bold) {
    font.setPointSizeF(points);
    font.setBold(bold);
    painter.setFont(font);
    return QFontMetricsF(font, device);
  };
  double y = 0;
  bool onPage = true;
  // Room for `height` more on this page, or a new page: false when there is none.
  const auto room = [&](double height) {
    if (!onPage) return false;
    if (y + height <= pageSize.height() || y == 0) return true;
    onPage = newPage();
    y = 0;
    return onPage;
  };
  const auto line = [&](const QString& text, double points, bool bold) {
    const QFontMetricsF metrics = setFont(points, bold);
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width, pageSize.height()),
                                            Qt::TextWordWrap, text);
    if (!room(box.height())) return;
    painter.drawText(QRectF(0, y, width, box.height()), Qt::TextWordWrap, text);
    y += box.height();
  };
  const auto gap = [&](double lines) { y += QFontMetricsF(font, device).height() * lines; };

  line(QCoreApplication::translate("HuntExport", "Fuchsjagd – Protokoll"), kTitlePt, true);
  gap(0.5);
  const hunt::HuntStart start = hunt::recordStart(record, stamp.writtenAt);
  const std::optional<QDateTime> end =
      start ? std::optional(hunt::huntEnd(record.plan, start.value())) : std::nullopt;
  line(huntPlanText(record.plan, start, false), kTextPt, false);
  // The plan's line names days of the month; paper is read later, so the dates in full.
  if (start) line(huntDatesText(start.value(), *end), kTextPt, false);
  {
    // The Sendeplan as the window shows it, without a marker: paper is read later.
    gap(kPictureGapLines);
    const double height = schedulePictureHeight(QFontMetricsF(painter.font(), device));
    if (room(height)) {
      paintSchedulePicture(painter, QRectF(0, y, width, height),
                           schedulePictureFor(record.plan, std::nullopt));
      y += height;
    }
    gap(kPictureGapLines);
  }
  line(QCoreApplication::translate("HuntExport", "Protokoll angelegt: %1")
           .arg(dateTimeText(record.begunAt)),
       kTextPt, false);
  gap(1);

  const QStringList titles = headerFields();
  const std::vector<hunt::FoxCourse> courses = hunt::foxCourses(record, end);
  const std::vector<QStringList> cells = pageCells(record, courses);
  const std::vector<double> widths = huntTableWidths(painter, record, end, width);
  const double padding = setFont(kHuntTablePt, false).averageCharWidth() * kCellPaddingChars;

  const auto tableRow = [&](const QStringList& texts, bool header, const FoxRow* row,
                            const hunt::FoxCourse* course) {
    const bool failed = row && row->state == FoxRow::State::Failed;
    const bool offAtEnd = course && course->atEnd &&
                          hunt::leavesTolerance(*course->atEnd, record.plan.endToleranceMs);
    const QFontMetricsF metrics = setFont(kHuntTablePt, header);
    double height = metrics.height() * kRowHeightLines;
    for (int c = 0; c < kHuntColumns; ++c) {
      const double w = widths.at(static_cast<std::size_t>(c)) - 2 * padding;
      const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(w, 1.0), pageSize.height()),
                                              Qt::TextWordWrap, texts.at(c));
      height = std::max(height, box.height() + metrics.height() * (kRowHeightLines - 1));
    }
    if (!room(height)) return;
    const QRectF whole(0, y, width, height);
    // A failed row stands out on paper too, in colour and in grey.
    if (failed) painter.fillRect(whole, kFailedRowFill);
    double x = 0;
    for (int c = 0; c < kHuntColumns; ++c) {
      const double w = widths.at(static_cast<std::size_t>(c));
      const bool endCell = offAtEnd && c == static_cast<int>(HuntColumn::AtEnd);
      if (endCell && !failed) painter.fillRect(QRectF(x, y, w, height), kFailedRowFill);
      const bool stateCell = (failed && c == static_cast<int>(HuntColumn::State)) || endCell;
      if (stateCell) {
        setFont(kHuntTablePt, true);
        painter.setPen(kFailedText);
      }
      painter.drawText(QRectF(x + padding, y, w - 2 * padding, height),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texts.at(c));
      if (stateCell) {
        setFont(kHuntTablePt, header);
        painter.setPen(Qt::black);
      }
      x += w;
    }
    y += height;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    if (row) rowRects.push_back(whole);
  };
  painter.setPen(Qt::black);
  tableRow(titles, true, nullptr, nullptr);
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    tableRow(cells.at(i), false, &record.rows.at(i), &courses.at(i));
  }
  if (const QString off = offAtEndText(hunt::foxesOffAtEnd(record, courses)); !off.isEmpty()) {
    gap(kPictureGapLines);
    painter.setPen(kFailedText);
    line(off, kTextPt, true);
    painter.setPen(Qt::black);
  }
  line(QCoreApplication::translate("HuntExport", "Toleranz am Ende: %1")
           .arg(toleranceText(record.plan.endToleranceMs)),
       kTextPt, false);
  {
    // "Gang der Füchse" as the window shows it, under its table as there.
    gap(kPictureGapLines);
    line(QCoreApplication::translate("HuntExport", "Gang der Füchse"), kTextPt, true);
    // Its labels in the page's plain text, not the heading's bold.
    const double height = ratePictureHeight(setFont(kTextPt, false));
    if (room(height)) {
      paintRatePicture(painter, QRectF(0, y, width, height), ratePictureFor(record, courses, end));
      y += height;
    }
  }

  // Every run of every fox, a cut-off one among them.
  if (!record.runs.empty()) {
    gap(1);
    line(QCoreApplication::translate("HuntExport", "Läufe"), kTextPt, true);
    for (const FoxRow& row : record.rows) {
      const QString runs = foxRunsDetailText(row.fox, record.runs);
      if (runs.isEmpty()) continue;
      for (const QString& run : runs.split(u'\n')) {
        line(QCoreApplication::translate("HuntExport", "Fuchs %1: %2").arg(row.fox).arg(run),
             kTextPt, false);
      }
    }
  }

  gap(1);
  line(QCoreApplication::translate("HuntExport", "Geschrieben %1 von %2 %3")
           .arg(stamp.writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), applicationTitle(),
                stamp.programVersion),
       kTextPt, false);
  return rowRects;
}

std::vector<QRectF> paintHuntRecord(QPainter& painter, const hunt::HuntRecord& record,
                                    const HuntExportStamp& stamp) {
  const QPaintDevice& device = *painter.device();
  return paintHuntRecord(painter, QSizeF(device.width(), device.height()), record, stamp,
                         [] { return false; });
}

std::optional<QString> writeHuntPdf(const QString& path, const hunt::HuntRecord& record,
                                    const HuntExportStamp& stamp) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QPdfWriter pdf(&file);
  pdf.setResolution(kPdfResolutionDpi);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                                QPageLayout::Millimeter));
  pdf.setTitle(QCoreApplication::translate("HuntExport", "Fuchsjagd – Protokoll"));
  pdf.setCreator(applicationTitle());

  QPainter painter(&pdf);
  if (!painter.isActive())
    return QCoreApplication::translate("HuntExport", "Die PDF-Datei ließ sich nicht beginnen");
  paintHuntRecord(painter, QSizeF(pdf.width(), pdf.height()), record, stamp,
                  [&pdf] { return pdf.newPage(); });
  if (!painter.end())
    return QCoreApplication::translate("HuntExport", "Die PDF-Datei ließ sich nicht abschließen");
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace tamrelo::ui
