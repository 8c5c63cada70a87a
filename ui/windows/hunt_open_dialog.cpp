/*
 * Shows the recorded hunts in a modal list and hands back the file of the one picked. The
 * constructor fills the tree and `paths_` in one loop, so a row's position in the tree is also the
 * index of its file; sorting or removing rows would break that pairing. chooseHunt runs the dialog
 * to its end and asks chosen() only when it was accepted.
 */
#include "hunt_open_dialog.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "hunt_rows.h"
#include "ui/look/window_font.h"
#include "ui/texts/hunt_record_text.h"
#include "window_setup.h"

namespace tamrelo::ui {
namespace {

constexpr int kDialogWidthPx = 520;
constexpr int kDialogHeightPx = 300;
constexpr int kWindowFontPx = 12;

// '&' marks the Alt shortcut in a caption and would end up in the name a screen reader gets:
// "&Öffnen" becomes "Öffnen". All of them are removed, a doubled one too.
QString withoutMnemonic(QString caption) { return caption.remove(u'&'); }

}  // namespace

HuntOpenDialog::HuntOpenDialog(const std::vector<hunt::Hunt::Recorded>& hunts,
                               const QString& current, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("HuntOpenDialog"));
  setWindowTitle(QCoreApplication::translate("HuntOpen", "Jagd öffnen"));
  setFont(windowFont(kWindowFontPx));
  setLightPalette(this, WindowBackground::White);
  resize(kDialogWidthPx, kDialogHeightPx);

  auto* caption =
      new QLabel(QCoreApplication::translate("HuntOpen", "&Aufgezeichnete Jagden:"), this);
  HuntList = new QTreeWidget(this);
  HuntList->setObjectName(QStringLiteral("HuntList"));
  // chopped(1) takes off the caption's closing colon. It removes the last character whatever it
  // is, so a translated caption has to end in one as well.
  HuntList->setAccessibleName(withoutMnemonic(caption->text()).chopped(1));
  HuntList->setRootIsDecorated(false);
  HuntList->setUniformRowHeights(true);
  HuntList->setAllColumnsShowFocus(true);
  HuntList->setHeaderLabels({QCoreApplication::translate("HuntOpen", "Protokoll angelegt"),
                             QCoreApplication::translate("HuntOpen", "Start"),
                             QCoreApplication::translate("HuntOpen", "Füchse")});
  HuntList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  caption->setBuddy(HuntList);
  for (const hunt::Hunt::Recorded& recorded : hunts) {
    const hunt::HuntRecord& record = recorded.record;
    auto* item = new QTreeWidgetItem(
        HuntList, {dateTimeText(record.begunAt), huntStartText(record.plan),
                   foxesDoneText(foxesDone(record), record.plan.foxCount)});
    // One path per item, in the same order; chosen() relies on it.
    paths_.push_back(recorded.path);
    if (recorded.path == current) HuntList->setCurrentItem(item);
  }
  // Without a row for `current` the first one is selected, so that Enter has something to open. An
  // empty list stays without a current item.
  if (!HuntList->currentItem() && HuntList->topLevelItemCount() > 0) {
    HuntList->setCurrentItem(HuntList->topLevelItem(0));
  }

  OpenButton = new QPushButton(QCoreApplication::translate("HuntOpen", "&Öffnen"), this);
  OpenButton->setObjectName(QStringLiteral("OpenButton"));
  OpenButton->setAccessibleName(withoutMnemonic(OpenButton->text()));
  OpenButton->setDefault(true);
  // Set by hand here because the selection was made before currentItemChanged is connected below;
  // from then on the signal keeps the button in step.
  OpenButton->setEnabled(HuntList->currentItem() != nullptr);
  CancelButton = new QPushButton(QCoreApplication::translate("HuntOpen", "Abbrechen"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setAccessibleName(CancelButton->text());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OpenButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(HuntList, 1);
  layout->addLayout(buttons);

  connect(OpenButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HuntList, &QTreeWidget::itemActivated, this, [this] { accept(); });
  connect(HuntList, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { OpenButton->setEnabled(item != nullptr); });
}

// Finds the file by the current row's position. indexOfTopLevelItem gives -1 for an item it does
// not know, and the range check turns that into none instead of letting at() throw.
std::optional<QString> HuntOpenDialog::chosen() const {
  QTreeWidgetItem* item = HuntList->currentItem();
  if (!item) return std::nullopt;
  const int index = HuntList->indexOfTopLevelItem(item);
  if (index < 0 || index >= static_cast<int>(paths_.size())) return std::nullopt;
  return paths_.at(static_cast<std::size_t>(index));
}

// exec() blocks until the dialog closes. A row is usually selected even when the user cancels, so
// the result code has to be checked before chosen() is asked.
std::optional<QString> chooseHunt(QWidget* parent, const std::vector<hunt::Hunt::Recorded>& hunts,
                                  const QString& current) {
  HuntOpenDialog dialog(hunts, current, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.chosen();
}

}  // namespace tamrelo::ui
