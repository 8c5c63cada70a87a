#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <vector>

#include "hunt/hunt.h"

class QPushButton;
class QTreeWidget;

namespace tamrelo::ui {

// "Jagd öffnen …": the hunts of the record folder, the one begun last first, each with
// when its record was made, its start and how many of its foxes are done; the current
// hunt is selected. "Öffnen" (or Enter, or a double click) chooses the selected one.
class HuntOpenDialog : public QDialog {
  Q_OBJECT

 public:
  HuntOpenDialog(const std::vector<hunt::Hunt::Recorded>& hunts, const QString& current,
                 QWidget* parent = nullptr);

  QTreeWidget* HuntList = nullptr;
  QPushButton* OpenButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // The selected hunt's record file; none when none is selected.
  std::optional<QString> chosen() const;

 private:
  std::vector<QString> paths_;
};

// Shows the dialog; the record file chosen, none when cancelled.
std::optional<QString> chooseHunt(QWidget* parent, const std::vector<hunt::Hunt::Recorded>& hunts,
                                  const QString& current);

}  // namespace tamrelo::ui
