/*
 * Feeds a table view from its own copy of a hunt's record, one row per fox. The courses and the
 * start's date are derived from that record and the hunt's end by layOutCourses, which the setters
 * for record, runs and end call before they tell the view; data() only reads the results. setRow
 * swaps a single row and leaves the courses as they were.
 */
#include "hunt_table_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "hunt/hunt_schedule.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"

namespace tamrelo::ui {

using hunt::FoxRow;

HuntTableModel::HuntTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// A reset makes attached views drop their selection, so changes during a hunt go through the
// narrower setters below.
void HuntTableModel::setRecord(const hunt::HuntRecord& record) {
  beginResetModel();
  record_ = record;
  layOutCourses();
  endResetModel();
}

void HuntTableModel::setRow(const FoxRow& row) {
  // Fox 3 is index 2. A fox outside the record is ignored, so the number of rows changes only in
  // setRecord.
  const int index = row.fox - 1;
  if (index < 0 || index >= rowCount()) return;
  record_.rows.at(static_cast<std::size_t>(index)) = row;
  emit dataChanged(this->index(index, 0), this->index(index, kHuntColumns - 1));
}

void HuntTableModel::setRuns(const std::vector<hunt::FoxRunRecord>& runs) {
  record_.runs = runs;
  // Kept because layOutCourses overwrites `courses_`; comparing old and new limits the repaint to
  // foxes whose course changed.
  const std::vector<hunt::FoxCourse> before = courses_;
  layOutCourses();
  // A run of one fox changes its course alone; its row tells the view (setRow).
  for (int i = 0; i < rowCount() && static_cast<std::size_t>(i) < before.size(); ++i) {
    if (before.at(static_cast<std::size_t>(i)) != courses_.at(static_cast<std::size_t>(i))) {
      emit dataChanged(index(i, static_cast<int>(HuntColumn::Rate)),
                       index(i, static_cast<int>(HuntColumn::AtEnd)));
    }
  }
}

// An unchanged end returns at once, so repeated calls cost no repaint. Only the AtEnd column is
// announced: a further column that depends on the end would have to join the range.
void HuntTableModel::setHuntEnd(const std::optional<QDateTime>& end) {
  if (end == end_) return;
  end_ = end;
  layOutCourses();
  if (rowCount() > 0) {
    emit dataChanged(index(0, static_cast<int>(HuntColumn::AtEnd)),
                     index(rowCount() - 1, static_cast<int>(HuntColumn::AtEnd)));
  }
}

// Has to run after a change to the runs, the plan or `end_`, as both results are caches. data()
// also needs one course per row, since it reads `courses_` by row index. A start that is no date
// leaves `startDate_` empty.
void HuntTableModel::layOutCourses() {
  courses_ = hunt::foxCourses(record_, end_);
  const hunt::HuntStart start = hunt::recordStart(record_);
  startDate_ = start ? std::optional(start.value().date()) : std::nullopt;
}

// Qt asks with a valid parent for a cell's children; a table has none, hence 0.
int HuntTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(record_.rows.size());
}

int HuntTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kHuntColumns;
}

QVariant HuntTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FoxRow& row = record_.rows.at(static_cast<std::size_t>(index.row()));
  const hunt::FoxCourse& course = courses_.at(static_cast<std::size_t>(index.row()));
  const auto column = static_cast<HuntColumn>(index.column());
  // "Am Ende" beyond the tolerance stands out as a failed state does.
  const bool offAtEnd = column == HuntColumn::AtEnd && course.atEnd &&
                        hunt::leavesTolerance(*course.atEnd, record_.plan.endToleranceMs);
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return huntCellText(row, course, column, record_.plan.foxCount, startDate_);
    case Qt::ToolTipRole: {
      // The state's tip lists every run of the fox, an interrupted one among them.
      if (column == HuntColumn::State) {
        const QString runs = foxRunsText(row.fox, record_.runs);
        // A fox without runs falls through to the cell's own text, as the other columns do.
        if (!runs.isEmpty()) return runs;
      }
      return huntCellText(row, course, column, record_.plan.foxCount, startDate_);
    }
    case Qt::TextAlignmentRole:
      // Numbers line up on the right, so that offsets of a column compare at a glance.
      if (column == HuntColumn::Fox || column == HuntColumn::ClockBefore ||
          column == HuntColumn::Rate || column == HuntColumn::AtEnd) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
      // A failed row stands out in its state's cell.
      static const QColor kFailedText(0xb0, 0x00, 0x00);
      // One colour serves both cases; an empty value leaves the text colour to the view.
      if ((row.state == FoxRow::State::Failed && column == HuntColumn::State) || offAtEnd) {
        return QBrush(kFailedText);
      }
      return {};
    }
    case Qt::BackgroundRole: {
      static const QColor kOffAtEndFill(0xfd, 0xe2, 0xe2);
      if (offAtEnd) return QBrush(kOffAtEndFill);
      return {};
    }
    case Qt::FontRole: {
      if (!offAtEnd) return {};
      // Only the weight is set, so family and size still come from the view's font.
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    default:
      return {};
  }
}

QVariant HuntTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Rows get no header text, and the range check keeps the cast to HuntColumn within the known
  // columns.
  if (orientation != Qt::Horizontal || section < 0 || section >= kHuntColumns) return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return huntColumnTitle(static_cast<HuntColumn>(section));
  }
  return {};
}

}  // namespace tamrelo::ui
