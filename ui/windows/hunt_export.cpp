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
#include <array>

#include "ui/look/title.h"
#include "hunt/hunt_schedule.h"
#include "hunt_schedule_view.h"
#include "ui/texts/hunt_text.h"
#include "ui/widgets/schedule_picture.h"

namespace tamrelo::ui {
namespace {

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

QStringList rowFields(const hunt::FoxRow& row, int foxCount) {
  QStringList fields;
  for (int c = 0; c < kHuntColumns; ++c) {
    fields << huntCellText(row, static_cast<HuntColumn>(c), foxCount);
  }
  return fields;
}

constexpr int kPdfResolutionDpi = 300;
constexpr double kPdfMarginMm = 15;
constexpr double kTitlePt = 16;
constexpr double kTextPt = 10;
// Room above and below the Sendeplan, in lines of the text.
constexpr double kPictureGapLines = 0.3;
// The columns' shares of the page's width, in the order of HuntColumn.
constexpr std::array<double, kHuntColumns> kColumnShares = {0.09, 0.15, 0.15, 0.17, 0.32, 0.12};

}  // namespace

QString huntCsv(const hunt::HuntRecord& record) {
  QString text = csvLine(headerFields());
  for (const hunt::FoxRow& row : record.rows)
    text += csvLine(rowFields(row, record.plan.foxCount));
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
  file.write(huntCsv(record).toUtf8());
  if (!file.commit()) return file.errorString();
  return std::nullopt;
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
  paintHuntRecord(painter, record, stamp);
  if (!painter.end())
    return QCoreApplication::translate("HuntExport", "Die PDF-Datei ließ sich nicht abschließen");
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

void paintHuntRecord(QPainter& painter, const hunt::HuntRecord& record,
                     const HuntExportStamp& stamp) {
  QPaintDevice& pdf = *painter.device();
  const double width = pdf.width();
  QFont font = painter.font();
  double y = 0;
  const auto line = [&](const QString& text, double points, bool bold) {
    font.setPointSizeF(points);
    font.setBold(bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &pdf);
    y += metrics.ascent();
    painter.drawText(QPointF(0, y), text);
    y += metrics.descent() + metrics.leading();
  };
  line(QCoreApplication::translate("HuntExport", "Fuchsjagd – Protokoll"), kTitlePt, true);
  y += QFontMetricsF(font, &pdf).height() * 0.5;
  line(huntPlanText(record.plan, hunt::huntStart(record.plan, stamp.writtenAt), false), kTextPt,
       false);
  {
    // The Sendeplan as the window shows it, without a marker: paper is read later.
    y += QFontMetricsF(font, &pdf).height() * kPictureGapLines;
    const double height = schedulePictureHeight(QFontMetricsF(painter.font(), &pdf));
    paintSchedulePicture(painter, QRectF(0, y, width, height),
                         schedulePictureFor(record.plan, std::nullopt));
    y += height + QFontMetricsF(font, &pdf).height() * kPictureGapLines;
  }
  line(QCoreApplication::translate("HuntExport", "Jagd begonnen: %1")
           .arg(record.begunAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))),
       kTextPt, false);
  y += QFontMetricsF(font, &pdf).height();

  const auto tableRow = [&](const QStringList& cells, bool bold) {
    font.setPointSizeF(kTextPt);
    font.setBold(bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &pdf);
    const double height = metrics.height() * 1.4;
    double x = 0;
    for (int c = 0; c < kHuntColumns; ++c) {
      const double w = width * kColumnShares.at(static_cast<std::size_t>(c));
      const QRectF cell(x, y, w, height);
      painter.drawText(
          cell.adjusted(metrics.averageCharWidth() * 0.5, 0, 0, 0),
          Qt::AlignLeft | Qt::AlignVCenter,
          metrics.elidedText(cells.at(c), Qt::ElideRight, w - metrics.averageCharWidth()));
      x += w;
    }
    y += height;
    painter.drawLine(QPointF(0, y), QPointF(width, y));
  };
  tableRow(headerFields(), true);
  for (const hunt::FoxRow& row : record.rows)
    tableRow(rowFields(row, record.plan.foxCount), false);

  y += QFontMetricsF(font, &pdf).height();
  line(QCoreApplication::translate("HuntExport", "Geschrieben %1 von %2 %3")
           .arg(stamp.writtenAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), applicationTitle(),
                stamp.programVersion),
       kTextPt, false);
}

}  // namespace tamrelo::ui
