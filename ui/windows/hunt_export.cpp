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
#include "hunt_schedule_view.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"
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
QStringList rowFields(const FoxRow& row, int foxCount) {
  QStringList fields;
  for (int c = 0; c < kHuntColumns; ++c) {
    const auto column = static_cast<HuntColumn>(c);
    fields << (column == HuntColumn::Time
                   ? (row.doneAt ? dateTimeText(*row.doneAt) : QString())
                   : huntCellText(row, column, foxCount));
  }
  return fields;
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
  return secondsNumber(offset->offsetMs, 3);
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

QString huntCsv(const hunt::HuntRecord& record) {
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
  text += QStringLiteral("\r\n");
  text += csvLine(headerFields() << QCoreApplication::translate("HuntExport", "Uhr vorher (s)")
                                 << QCoreApplication::translate("HuntExport", "Uhr danach (s)"));
  for (const FoxRow& row : record.rows) {
    text += csvLine(rowFields(row, plan.foxCount) << offsetSeconds(row.clockBefore)
                                                  << clockAfterSeconds(row));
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

std::optional<QString> writeHuntCsv(const QString& path, const hunt::HuntRecord& record) {
  // Whole or not at all: an export that fails halfway leaves no half file behind.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // The mark tells a spreadsheet the file is UTF-8, so that "Füchse" and "−" open as such.
  file.write("\xEF\xBB\xBF");
  file.write(huntCsv(record).toUtf8());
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
                                    double width) {
  QFont font = painter.font();
  font.setPointSizeF(kTextPt);
  const QFontMetricsF plain(font, painter.device());
  font.setBold(true);
  const QFontMetricsF bold(font, painter.device());
  const double padding = plain.averageCharWidth() * kCellPaddingChars;
  const QStringList titles = headerFields();
  std::vector<double> natural;
  for (int c = 0; c < kHuntColumns; ++c) {
    double widest = bold.horizontalAdvance(titles.at(c));
    for (const FoxRow& row : record.rows) {
      widest = std::max(widest, plain.horizontalAdvance(rowFields(row, record.plan.foxCount).at(c)));
    }
    natural.push_back(std::ceil(widest + 2 * padding));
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
  line(huntPlanText(record.plan, hunt::huntStart(record.plan, stamp.writtenAt), false), kTextPt,
       false);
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
  std::vector<QStringList> cells;
  for (const FoxRow& row : record.rows) cells.push_back(rowFields(row, record.plan.foxCount));
  const std::vector<double> widths = huntTableWidths(painter, record, width);
  const double padding = setFont(kTextPt, false).averageCharWidth() * kCellPaddingChars;

  const auto tableRow = [&](const QStringList& texts, bool header, const FoxRow* row) {
    const bool failed = row && row->state == FoxRow::State::Failed;
    const QFontMetricsF metrics = setFont(kTextPt, header);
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
      const bool stateCell = failed && c == static_cast<int>(HuntColumn::State);
      if (stateCell) {
        setFont(kTextPt, true);
        painter.setPen(kFailedText);
      }
      painter.drawText(QRectF(x + padding, y, w - 2 * padding, height),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, texts.at(c));
      if (stateCell) {
        setFont(kTextPt, header);
        painter.setPen(Qt::black);
      }
      x += w;
    }
    y += height;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
    if (row) rowRects.push_back(whole);
  };
  painter.setPen(Qt::black);
  tableRow(titles, true, nullptr);
  for (std::size_t i = 0; i < record.rows.size(); ++i) {
    tableRow(cells.at(i), false, &record.rows.at(i));
  }

  // Every run of every fox, a cut-off one among them.
  if (!record.runs.empty()) {
    gap(1);
    line(QCoreApplication::translate("HuntExport", "Läufe"), kTextPt, true);
    for (const FoxRow& row : record.rows) {
      const QString runs = foxRunsText(row.fox, record.runs);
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
