#pragma once

#include <QAbstractTableModel>

#include "hunt/hunt_record.h"

namespace tamrelo::ui {

// The hunt window's table: one row per fox 1..N of a hunt's record, the columns of
// HuntColumn, each cell's words from ui/texts/hunt_text. It holds a copy of the record
// that the window refreshes when the hunt reports a change.
class HuntTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit HuntTableModel(QObject* parent = nullptr);

  // The whole hunt (begun or loaded): the rows are laid out anew.
  void setRecord(const hunt::HuntRecord& record);
  // One fox's row changed; the other rows stay as they are.
  void setRow(const hunt::FoxRow& row);
  // The runs changed (a row's tip lists its fox's runs).
  void setRuns(const std::vector<hunt::FoxRunRecord>& runs);
  const hunt::HuntRecord& record() const { return record_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  hunt::HuntRecord record_;
};

}  // namespace tamrelo::ui
