#include "hunt_export.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/look/caption_stretches.h"
#include "ui/look/title.h"
#include "ui/look/window_font.h"
#include "hunt/hunt_schedule.h"
#include "column_widths.h"
#include "hunt_rate_view.h"
#include "page_flow.h"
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
    // A figure keeps its unit where a cell wraps: "+1 Tag" above "2,3 s", never "2,3" above
    // "s".
    static const QRegularExpression kBeforeSeconds(QStringLiteral("(?<=\\d) (?=s\\b)"));
    for (QString& cell : row) cell.replace(kBeforeSeconds, QStringLiteral("\u00A0"));
  }
  return cells;
}

// How wide a cell's text is on its widest line.
double widestLine(const QFontMetricsF& metrics, const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// How wide the widest of a cell's words is: where its lines may wrap.
double widestWord(const QFontMetricsF& metrics, const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(u'\n')) {
    for (const QString& word : line.split(u' ')) widest = std::max(widest, metrics.horizontalAdvance(word));
  }
  return widest;
}

// The columns that say sentences ("vorbereitet (Prüfen unterbrochen)", "nicht bestätigt:
// keine Antwort"), which may wrap on the page when the table is too wide for it.
bool wraps(HuntColumn column) {
  return column == HuntColumn::State || column == HuntColumn::ClockBefore ||
         column == HuntColumn::ClockAfter || column == HuntColumn::Configuration;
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
// Room above the page's number, at its foot.
constexpr double kPageNumberGapLines = 1;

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
  std::vector<double> least;
  for (int c = 0; c < kHuntColumns; ++c) {
    const double title = bold.horizontalAdvance(titles.at(c));
    double widest = title;
    double word = title;
    for (const QStringList& row : cells) {
      widest = std::max(widest, widestLine(plain, row.at(c)));
      word = std::max(word, widestWord(plain, row.at(c)));
    }
    // A device unit more than the words need: a line laid out exactly as wide as its
    // words may still wrap its last one.
    const auto cell = [padding](double words) { return std::ceil(words + 2 * padding) + 1; };
    natural.push_back(cell(widest));
    // Sentences wrap between their words; a figure, a time or a title stays whole.
    least.push_back(wraps(static_cast<HuntColumn>(c)) ? cell(word) : cell(widest));
  }
  return fitColumnWidths(natural, least, width, static_cast<std::size_t>(HuntColumn::Configuration));
}

std::vector<QRectF> paintHuntRecord(QPainter& painter, const QSizeF& pageSize,
                                    const hunt::HuntRecord& record, const HuntExportStamp& stamp,
                                    const std::function<bool()>& newPage) {
  std::vector<QRectF> rowRects;
  QPaintDevice* device = painter.device();
  const double width = pageSize.width();
  // The windows' sans face: the device's own may be a serif, and would go into the PDF.
  QFont font = painter.font();
  font.setFamily(windowFont(kFontProbePx).family());
  const auto setFont = [&](double points, bool bold) {
    font.setPointSizeF(points);
    font.setBold(bold);
    painter.setFont(font);
    return QFontMetricsF(font, device);
  };
  const double textLine = [&] {
    QFont text = font;
    text.setPointSizeF(kTextPt);
    text.setBold(false);
    return QFontMetricsF(text, device).height();
  }();

  // The pieces in the order they are printed, each drawn at the top its page gives it.
  struct Piece {
    FlowBlock block;
    std::function<void(double top)> paint;
  };
  std::vector<Piece> pieces;
  double spaceBefore = 0;
  const auto gap = [&](double lines) { spaceBefore += textLine * lines; };
  const auto add = [&](double height, std::function<void(double)> paint) {
    pieces.push_back({{std::exchange(spaceBefore, 0.0), height, false}, std::move(paint)});
  };
  const auto keepWithNext = [&] {
    if (!pieces.empty()) pieces.back().block.keepWithNext = true;
  };
  const auto line = [&](const QString& text, double points, bool bold,
                        const QColor& colour = Qt::black) {
    const QFontMetricsF metrics = setFont(points, bold);
    const double height =
        metrics.boundingRect(QRectF(0, 0, width, pageSize.height()), Qt::TextWordWrap, text)
            .height();
    add(height, [&painter, &setFont, text, points, bold, colour, width, height](double top) {
      setFont(points, bold);
      painter.setPen(colour);
      painter.drawText(QRectF(0, top, width, height), Qt::TextWordWrap, text);
      painter.setPen(Qt::black);
    });
  };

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
    setFont(kTextPt, false);
    const double height = schedulePictureHeight(QFontMetricsF(painter.font(), device));
    add(height, [&, height](double top) {
      setFont(kTextPt, false);
      paintSchedulePicture(painter, QRectF(0, top, width, height),
                           schedulePictureFor(record.plan, std::nullopt));
    });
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

  // The table stands on one page, with the lines that read it: at most a few foxes.
  const auto tableRow = [&](const QStringList& texts, bool header, const FoxRow* row,
                            const hunt::FoxCourse* course) {
    const QFontMetricsF metrics = setFont(kHuntTablePt, header);
    double height = metrics.height() * kRowHeightLines;
    for (int c = 0; c < kHuntColumns; ++c) {
      const double w = widths.at(static_cast<std::size_t>(c)) - 2 * padding;
      const QRectF box = metrics.boundingRect(QRectF(0, 0, std::max(w, 1.0), pageSize.height()),
                                              Qt::TextWordWrap, texts.at(c));
      height = std::max(height, box.height() + metrics.height() * (kRowHeightLines - 1));
    }
    add(height, [&, texts, header, row, course, height](double y) {
      const bool failed = row && row->state == FoxRow::State::Failed;
      const bool offAtEnd = course && course->atEnd &&
                            hunt::leavesTolerance(*course->atEnd, record.plan.endToleranceMs);
      setFont(kHuntTablePt, header);
      painter.setPen(Qt::black);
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
      painter.drawLine(QPointF(0, y + height), QPointF(width, y + height));
      if (row) rowRects.push_back(whole);
    });
    keepWithNext();
  };
  tableRow(titles, true, nullptr, nullptr);
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    tableRow(cells.at(i), false, &record.rows.at(i), &courses.at(i));
  }
  if (const QString off = offAtEndText(hunt::foxesOffAtEnd(record, courses)); !off.isEmpty()) {
    gap(kPictureGapLines);
    line(off, kTextPt, true, kFailedText);
    keepWithNext();
  }
  line(QCoreApplication::translate("HuntExport", "Toleranz am Ende: %1")
           .arg(toleranceText(record.plan.endToleranceMs)),
       kTextPt, false);
  {
    // "Gang der Füchse" as the window shows it, under its table as there, with its heading.
    gap(kPictureGapLines);
    line(QCoreApplication::translate("HuntExport", "Gang der Füchse"), kTextPt, true);
    keepWithNext();
    // Its labels in the page's plain text, not the heading's bold.
    const double height = ratePictureHeight(setFont(kTextPt, false));
    add(height, [&, height](double top) {
      setFont(kTextPt, false);
      paintRatePicture(painter, QRectF(0, top, width, height),
                       ratePictureFor(record, courses, end));
    });
  }

  // Every run of every fox, a cut-off one among them.
  if (!record.runs.empty()) {
    gap(1);
    line(QCoreApplication::translate("HuntExport", "Läufe"), kTextPt, true);
    keepWithNext();
    for (const FoxRow& row : record.rows) {
      const QString runs = foxRunsDetailText(row.fox, record.runs);
      if (runs.isEmpty()) continue;
      for (const QString& run : runs.split(u'\n')) {
        line(QCoreApplication::translate("HuntExport", "Fuchs %1: %2").arg(row.fox).arg(run),
             kTextPt, false);
      }
    }
  }

  // The closing line never stands on a page alone: what comes before it goes along.
  keepWithNext();
  gap(1);
  line(QCoreApplication::translate("HuntExport", "Geschrieben %1 von %2 %3")
           .arg(stamp.writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), applicationTitle(),
                stamp.programVersion),
       kTextPt, false);

  // Each page ends in its number, under what the page holds.
  const double footer = textLine * (1 + kPageNumberGapLines);
  std::vector<FlowBlock> blocks;
  for (const Piece& piece : pieces) blocks.push_back(piece.block);
  const std::vector<FlowPlace> places =
      placeOnPages(blocks, std::max(textLine, pageSize.height() - footer));
  const int pages = places.empty() ? 1 : places.back().page + 1;
  const auto pageNumber = [&](int page) {
    setFont(kTextPt, false);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, pageSize.height() - textLine, width, textLine),
                     Qt::AlignRight | Qt::AlignVCenter,
                     QCoreApplication::translate("HuntExport", "Seite %1 von %2")
                         .arg(page + 1)
                         .arg(pages));
  };
  int page = 0;
  pageNumber(page);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    while (places.at(i).page > page) {
      // An image has no next page: what does not fit is left off.
      if (!newPage()) return rowRects;
      pageNumber(++page);
    }
    pieces.at(i).paint(places.at(i).top);
  }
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
