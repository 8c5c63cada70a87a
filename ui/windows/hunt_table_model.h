#pragma once

#include <QAbstractTableModel>

#include "hunt/fox_rate.h"
#include "hunt/hunt_record.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace tamrelo::ui {

// The hunt window's table: one row per fox 1..N of a hunt's record, the columns of
// HuntColumn, each cell's words from ui/texts/hunt_text. It holds a copy of the record
// that the window refreshes when the hunt reports a change, and each fox's course to the
// hunt's end ("Gang", "Am Ende"); a fox that ends beyond the tolerance is marked there.
class HuntTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit HuntTableModel(QObject* parent = nullptr);

  // The whole hunt (begun or loaded): the rows are laid out anew.
  void setRecord(const hunt::HuntRecord& record);
  // One fox's row changed; the other rows stay as they are.
  void setRow(const hunt::FoxRow& row);
  // The runs changed (a row's tip lists its fox's runs, and they give its course).
  void setRuns(const std::vector<hunt::FoxRunRecord>& runs);
  // When the hunt ends (none: its start is no date); "Am Ende" is the offset then.
  void setHuntEnd(const std::optional<QDateTime>& end);
  const std::optional<QDateTime>& huntEnd() const { return end_; }
  const hunt::HuntRecord& record() const { return record_; }
  // Each fox's course, in row order.
  const std::vector<hunt::FoxCourse>& courses() const { return courses_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void layOutCourses();

  hunt::HuntRecord record_;
  std::optional<QDate> startDate_;  // the record's own start, when it is a date
  std::optional<QDateTime> end_;
  std::vector<hunt::FoxCourse> courses_;
};

}  // namespace tamrelo::ui
