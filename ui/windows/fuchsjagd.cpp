#include "fuchsjagd.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "column_widths.h"
#include "hunt_open_dialog.h"
#include "hunt_rate_view.h"
#include "hunt_rows.h"
#include "hunt_schedule_view.h"
#include "hunt_table_model.h"
#include "hunt/fox_rate.h"
#include "hunt/hunt.h"
#include "hunt/hunt_schedule.h"
#include "session/session.h"
#include "ui/look/window_font.h"
#include "ui/texts/fox_rate_text.h"
#include "ui/texts/hunt_record_text.h"
#include "ui/texts/hunt_text.h"
#include "ui/texts/text_error_message.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/rate_picture.h"
#include "ui/widgets/schedule_picture.h"
#include "window_setup.h"

namespace tamrelo::ui {
namespace {

// Wide enough for the eight columns of a five-fox hunt whole at once, the widest words
// of each among them, in either language; on a 1366 × 768 screen too.
constexpr int kWindowWidthPx = 1100;
constexpr int kWindowHeightPx = 330;
constexpr int kWindowFontPx = 12;
// The Sendeplan's share of its row beside the line that says who sends.
constexpr int kPictureStretch = 3;
constexpr int kNowLineStretch = 2;
constexpr int kPlanLines = 2;
// The table shows this many rows at the window's first size: a hunt's usual five foxes.
constexpr int kVisibleFoxRows = 5;
// "Toleranz am Ende" in seconds: from a tenth, to a minute that no hunt would accept.
constexpr double kMsPerSecond = 1000;
constexpr double kToleranceStepSeconds = 0.1;
constexpr int kToleranceDecimals = 1;
// The share of the row under the table for the line of the foxes off at the end, beside
// the tolerance's caption.
constexpr int kEndLineStretch = 3;
constexpr int kToleranceCaptionStretch = 1;

// A control's caption without its mnemonic: what a screen reader says.
QString withoutMnemonic(QString caption) { return caption.remove(u'&'); }

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(withoutMnemonic(caption));
  button->setAutoDefault(false);
  return button;
}

QLabel* makeLine(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// "Toleranz am Ende": seconds to a tenth, named `name` for a screen reader.
QDoubleSpinBox* makeToleranceEdit(QWidget* parent, const QString& name) {
  auto* edit = new QDoubleSpinBox(parent);
  edit->setObjectName(QStringLiteral("ToleranceEdit"));
  edit->setAccessibleName(name);
  // A reader that lands in the field's text reads the field's name, as in a combo box.
  if (auto* field = edit->findChild<QLineEdit*>()) field->setAccessibleName(name);
  // The decimal sign of the interface's language, as the table writes its seconds.
  edit->setLocale(
      QCoreApplication::translate("HuntWindow", ",", "the decimal sign of the tolerance") ==
              QLatin1String(".")
          ? QLocale(QLocale::English, QLocale::UnitedKingdom)
          : QLocale(QLocale::German, QLocale::Germany));
  edit->setDecimals(kToleranceDecimals);
  edit->setSingleStep(kToleranceStepSeconds);
  edit->setRange(hunt::kLeastEndToleranceMs / kMsPerSecond,
                 hunt::kLargestEndToleranceMs / kMsPerSecond);
  edit->setSuffix(QCoreApplication::translate("HuntWindow", " s"));
  edit->setValue(hunt::kDefaultEndToleranceMs / kMsPerSecond);
  // Taken when typed out (Enter, leaving the field) or stepped, not at every key.
  edit->setKeyboardTracking(false);
  return edit;
}

bool askYesNo(QWidget* parent, const QString& question) {
  return QMessageBox::question(parent, parent->windowTitle(), question,
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

TForm4::TForm4(session::Session* session, hunt::Hunt* hunt, PlanFields planFields,
               QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      hunt_(hunt),
      planFields_(std::move(planFields)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QCoreApplication::translate("HuntWindow", "Fuchsjagd vorbereiten"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(windowFont(kWindowFontPx));
  setLightPalette(this, WindowBackground::White);
  resize(kWindowWidthPx, kWindowHeightPx);
  // Beside the main window, wholly on the screen, whatever the size it is given below.
  openBesideOnFirstShow(this, [this] { return opener_.data(); });

  confirm_ = [this](const QString& question) { return askYesNo(this, question); };
  exportFolder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  chooseSavePath_ = [this](const QString& proposed, QString* selectedFilter) {
    return QFileDialog::getSaveFileName(this, withoutMnemonic(Button3->text()), proposed,
                                        huntExportFilters(), selectedFilter);
  };
  chooseHunt_ = [this](const std::vector<hunt::Hunt::Recorded>& hunts, const QString& current) {
    return chooseHunt(this, hunts, current);
  };

  // The start passes while the window is open: the plan's line says so when it does, and
  // the line beside the Sendeplan counts down, each time just after the PC's second turns.
  planLineTimer_ = new QTimer(this);
  planLineTimer_->setSingleShot(true);
  connect(planLineTimer_, &QTimer::timeout, this, [this] {
    showPlanLine();
    planLineTimer_->start(scheduleRefreshDelay(session_->now()));
  });

  buildControls();
  connectHunt();
  showRecord();
  showConnected();
  showRunning();
}

TForm4::~TForm4() = default;

void TForm4::buildControls() {
  Label1 = makeLine(this, "Label1");
  Label2 = makeLine(this, "Label2");
  Label4 = makeLine(this, "Label4");
  Label5 = makeLine(this, "Label5");
  Label5->hide();

  Label3 = new QLabel(QCoreApplication::translate("HuntWindow", "&Füchse der Jagd:"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  model_ = new HuntTableModel(this);
  FoxTable = new QTableView(this);
  FoxTable->setObjectName(QStringLiteral("FoxTable"));
  FoxTable->setAccessibleName(withoutMnemonic(Label3->text()).chopped(1));
  FoxTable->setModel(model_);
  FoxTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  FoxTable->setSelectionMode(QAbstractItemView::SingleSelection);
  FoxTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FoxTable->setTabKeyNavigation(false);
  FoxTable->verticalHeader()->hide();
  // The columns are laid out to the table's width (fitColumns): each as wide as its words,
  // the configuration's the rest, never one out of sight behind a scroll bar.
  FoxTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  FoxTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FoxTable->setWordWrap(false);
  FoxTable->installEventFilter(this);
  FoxTable->viewport()->installEventFilter(this);
  connect(FoxTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TForm4::followSelection);
  connect(model_, &QAbstractItemModel::modelReset, this, &TForm4::fitColumns);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &TForm4::fitColumns);
  connect(model_, &QAbstractItemModel::dataChanged, this, &TForm4::fitColumns);
  Label3->setBuddy(FoxTable);

  EndLabel = makeLine(this, "EndLabel");
  EndLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  ToleranceLabel =
      new QLabel(QCoreApplication::translate("HuntWindow", "Toleranz am &Ende:"), this);
  ToleranceLabel->setObjectName(QStringLiteral("ToleranceLabel"));
  ToleranceEdit = makeToleranceEdit(this, withoutMnemonic(ToleranceLabel->text()).chopped(1));
  ToleranceLabel->setBuddy(ToleranceEdit);

  Button1 =
      makeButton(this, "Button1", QCoreApplication::translate("HuntWindow", "Fuchs &vorbereiten"));
  Button2 = makeButton(this, "Button2", QCoreApplication::translate("HuntWindow", "Fuchs &prüfen"));
  Button3 = makeButton(this, "Button3",
                       QCoreApplication::translate("HuntWindow", "Protokoll &speichern …"));
  Button4 = makeButton(this, "Button4", QCoreApplication::translate("HuntWindow", "&Neue Jagd"));
  Button5 = makeButton(this, "Button5", QCoreApplication::translate("HuntWindow", "S&chließen"));
  Button6 =
      makeButton(this, "Button6", QCoreApplication::translate("HuntWindow", "&Jagd öffnen …"));
  Button7 = makeButton(this, "Button7", QCoreApplication::translate("HuntWindow", "&Uhr stellen"));
  CheckBox1 = new QCheckBox(
      QCoreApplication::translate("HuntWindow", "&Angeschlossenen Fuchs gleich vorbereiten"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setAccessibleName(withoutMnemonic(CheckBox1->text()));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Button1, Button2, Button3, Button4, Button6, Button7}) {
    buttons->addWidget(button);
  }
  buttons->addStretch();
  buttons->addWidget(Button5);

  // With its end the plan's line takes two lines once a warning follows: room for both,
  // so that the table does not shrink when the start passes.
  const int planLineHeightPx = kPlanLines * Label1->fontMetrics().lineSpacing();
  const int planLineGrowthPx = planLineHeightPx - Label1->sizeHint().height();
  Label1->setMinimumHeight(planLineHeightPx);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PaintBox1 = new SchedulePicture(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setAccessibleName(QCoreApplication::translate("HuntWindow", "Sendeplan"));
  NowLabel = makeLine(this, "NowLabel");
  NowLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* schedule = new QHBoxLayout;
  schedule->addWidget(PaintBox1, kPictureStretch);
  schedule->addWidget(NowLabel, kNowLineStretch);

  PaintBox2 = new RatePicture(this);
  PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
  PaintBox2->setAccessibleName(QCoreApplication::translate("HuntWindow", "Gang der Füchse"));

  // The line of the foxes off at the end, with the tolerance that decides it beside it.
  // The line takes most of the row; the caption stands at its field's left.
  auto* endRow = new QHBoxLayout;
  endRow->addWidget(EndLabel, kEndLineStretch);
  endRow->addWidget(ToleranceLabel, kToleranceCaptionStretch);
  endRow->addWidget(ToleranceEdit);
  ToleranceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addLayout(schedule);
  layout->addWidget(Label2);
  layout->addWidget(Label5);
  layout->addWidget(Label3);
  layout->addWidget(FoxTable, 1);
  layout->addLayout(endRow);
  layout->addWidget(CheckBox1);
  layout->addLayout(buttons);
  layout->addWidget(PaintBox2);
  layout->addWidget(Label4);

  // The window grows by the Sendeplan's row and the plan's second line: the table keeps
  // its height.
  resize(width(), height() + PaintBox1->sizeHint().height() + layout->spacing() +
                      std::max(planLineGrowthPx, 0));
  // ... by "Gang der Füchse" under the buttons ...
  resize(width(), height() + PaintBox2->sizeHint().height() + layout->spacing());
  // ... and then as far as the table needs to show five foxes whole, with the line under
  // it.
  {
    const int frame = 2 * FoxTable->frameWidth();
    const int rowsPx = FoxTable->horizontalHeader()->sizeHint().height() +
                       kVisibleFoxRows * FoxTable->verticalHeader()->defaultSectionSize() + frame;
    const int least = FoxTable->minimumHeight();
    FoxTable->setMinimumHeight(rowsPx);
    const int needed = layout->totalMinimumSize().height();
    FoxTable->setMinimumHeight(least);
    resize(width(), std::max(height(), needed));
  }

  setTabOrder(FoxTable, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, CheckBox1);
  setTabOrder(CheckBox1, Button3);
  setTabOrder(Button3, Button4);
  setTabOrder(Button4, Button6);
  setTabOrder(Button6, Button7);
  setTabOrder(Button7, Button5);
  setTabOrder(Button5, ToleranceEdit);
  connect(ToleranceEdit, &QDoubleSpinBox::valueChanged, this, [this](double seconds) {
    hunt_->setEndTolerance(static_cast<int>(std::lround(seconds * kMsPerSecond)));
  });

  const auto onClick = [this](QPushButton* button, void (TForm4::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runHandler(this, [this, handler] { (this->*handler)(); }); });
  };
  onClick(Button1, &TForm4::Button1Click);
  onClick(Button2, &TForm4::Button2Click);
  onClick(Button3, &TForm4::Button3Click);
  onClick(Button4, &TForm4::Button4Click);
  onClick(Button6, &TForm4::Button6Click);
  onClick(Button7, &TForm4::Button7Click);
  connect(Button5, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void TForm4::connectHunt() {
  connect(hunt_, &hunt::Hunt::recordChanged, this, [this](int fox) {
    if (fox == 0) {
      showRecord();
      return;
    }
    const auto& rows = hunt_->record().rows;
    if (fox >= 1 && fox <= static_cast<int>(rows.size())) {
      model_->setRuns(hunt_->record().runs);
      model_->setRow(rows.at(static_cast<std::size_t>(fox - 1)));
      showOffAtEnd();
      // What the hunt wrote to a fox tells which fox the cable holds.
      showConnected();
    }
  });
  connect(hunt_, &hunt::Hunt::runningChanged, this, [this](bool running) {
    showRunning();
    if (running) {
      showFound({});
      return;
    }
    // The step is over: on to the next fox that still needs doing.
    const int from = stepFox_.value_or(selectedFox().value_or(0));
    stepFox_.reset();
    if (const auto next = nextFoxToDo(model_->record(), from)) selectFox(*next);
  });
  connect(hunt_, &hunt::Hunt::connectedChanged, this, [this] {
    showConnected();
    // "Fuchs 1 ist schon vorbereitet" holds while fox 1 is on the cable.
    if (leftAlone_ && huntFoxOnCable(hunt_->record(), hunt_->cable()) != leftAlone_) showFound({});
  });
  connect(session_, &session::Session::lineChanged, this, [this] { showConnected(); });
  connect(hunt_, &hunt::Hunt::newFoxConnected, this, [this] {
    carryOut(flow_.newFox(hunt_->record(), selectedFox(), hunt_->cable(), CheckBox1->isChecked(),
                          hunt_->running()));
  });
  // The answer may open a box, whose event loop must not run inside the line's delivery
  // of that answer: the answers that come while it is open would wait for it to close.
  connect(hunt_, &hunt::Hunt::cableRead, this, [this](const hunt::CableFox& cable) {
    QTimer::singleShot(0, this, [this, cable] {
      carryOut(flow_.cableRead(hunt_->record(), cable, hunt_->running()));
    });
  });
  connect(hunt_, &hunt::Hunt::checkUnplaced, this, [this](const hunt::CheckPlace& found) {
    showFound(checkUnplacedText(found, hunt_->record().plan));
  });
  connect(hunt_, &hunt::Hunt::clockSetUnplaced, this, [this](const hunt::CheckPlace& found) {
    showFound(clockSetUnplacedText(found, hunt_->record().plan));
  });
  connect(hunt_, &hunt::Hunt::recordWritten, this,
          [this](const QString& path, const std::optional<hunt::RecordProblem>& failure) {
            Label4->setText(failure ? recordWriteFailedText(path, *failure) : QString());
          });
}

void TForm4::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!hunt_->begun()) showLastHunt();
  hunt_->setWatching(true);
  showPlanLine();
  planLineTimer_->start(scheduleRefreshDelay(session_->now()));
}

void TForm4::hideEvent(QHideEvent* event) {
  planLineTimer_->stop();
  // A question is asked only in front of the window.
  if (flow_.busy()) showFound({});
  flow_.cancel();
  showRunning();
  // A running step finishes: the hunt, not this window, drives it.
  hunt_->setWatching(false);
  QWidget::hideEvent(event);
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FoxTable->viewport() && event->type() == QEvent::Resize) fitColumns();
  if (watched == FoxTable && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (Button1->isEnabled()) Button1->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm4::showLastHunt() {
  const hunt::Hunt::Loaded loaded = hunt_->loadLast();
  const bool huntLoaded = loaded.outcome == hunt::Hunt::Loaded::Outcome::Loaded;
  // recordChanged(0) has shown a hunt loaded.
  if (!loaded.unreadable.empty()) {
    showErrorBox(this, unreadableRecordsText(loaded.unreadable, huntLoaded));
  }
  if (!huntLoaded) runHandler(this, [this] { beginHunt(); });
}

hunt::HuntPlan TForm4::planFromFields() const {
  const auto plan = huntPlanFrom(planFields_());
  if (!plan) {
    if (plan.error().field) throw HandlerError(errorMessage(*plan.error().field));
    throw HandlerError(QCoreApplication::translate(
        "HuntWindow", "Fuchsanzahl 0: eine Jagd braucht mindestens einen Fuchs"));
  }
  // A new hunt keeps the tolerance the organiser chose for the last one.
  hunt::HuntPlan chosen = plan.value();
  if (hunt_->begun()) chosen.endToleranceMs = hunt_->record().plan.endToleranceMs;
  return chosen;
}

void TForm4::beginHunt() { hunt_->begin(planFromFields()); }

void TForm4::showRecord() {
  const std::optional<int> selected = selectedFox();
  model_->setRecord(hunt_->record());
  showPlanLine();
  showConnected();
  showOffAtEnd();
  const auto& record = model_->record();
  if (record.rows.empty()) return;
  const bool keep = selected && *selected <= static_cast<int>(record.rows.size());
  selectFox(keep ? *selected : nextFoxToDo(record, 0).value_or(1));
  showRunning();
}

void TForm4::showPlanLine() {
  if (!hunt_->begun()) {
    Label1->setText(QCoreApplication::translate("HuntWindow", "Keine Jagd begonnen"));
    NowLabel->clear();
    PaintBox1->setValues({});
    return;
  }
  const QDateTime now = session_->now();
  const HuntScheduleView view = huntScheduleView(hunt_->record(), now);
  Label1->setText(view.planLine);
  NowLabel->setText(view.nowLine);
  PaintBox1->setValues(view.picture);
  // The record's own end: another hunt, or one opened again, brings its own.
  const std::optional<QDateTime> end = hunt::recordEnd(hunt_->record(), now);
  if (end != model_->huntEnd()) {
    model_->setHuntEnd(end);
    showOffAtEnd();
  }
}

void TForm4::showOffAtEnd() {
  const hunt::HuntRecord& record = model_->record();
  EndLabel->setText(offAtEndText(hunt::foxesOffAtEnd(record, model_->courses())));
  PaintBox2->setValues(ratePictureFor(record, model_->courses(), model_->huntEnd()));
  const QSignalBlocker quiet(ToleranceEdit);
  ToleranceEdit->setValue(record.plan.endToleranceMs / kMsPerSecond);
}

void TForm4::fitColumns() {
  fitTableColumns(*FoxTable, static_cast<int>(HuntColumn::Configuration));
}

void TForm4::showConnected() {
  Label2->setText(connectedFoxText(hunt_->record(), hunt_->cable(), session_->line()));
}

void TForm4::showRunning() {
  const bool idle = flow_.stepMayStart(hunt_->running());
  const bool rows = model_->rowCount() > 0;
  Button1->setEnabled(idle && rows && selectedFox());
  Button2->setEnabled(idle && rows);
  Button4->setEnabled(idle);
  Button6->setEnabled(idle);
  Button7->setEnabled(idle && rows);
}

std::optional<int> TForm4::selectedFox() const {
  // The row that shows as selected, however it was selected: a screen reader selects
  // through the selection alone and leaves the current row where it was.
  const QModelIndexList selected = FoxTable->selectionModel()->selectedRows();
  if (selected.isEmpty()) return std::nullopt;
  return model_->record().rows.at(static_cast<std::size_t>(selected.front().row())).fox;
}

void TForm4::followSelection() {
  // The keys go on from the row selected.
  const QModelIndexList selected = FoxTable->selectionModel()->selectedRows();
  if (!selected.isEmpty() && FoxTable->currentIndex().row() != selected.front().row()) {
    FoxTable->selectionModel()->setCurrentIndex(
        selected.front().siblingAtColumn(std::max(FoxTable->currentIndex().column(), 0)),
        QItemSelectionModel::NoUpdate);
  }
  showRunning();
}

void TForm4::selectFox(int fox) {
  const int row = fox - 1;
  if (row < 0 || row >= model_->rowCount()) return;
  FoxTable->setCurrentIndex(model_->index(row, 0));
  FoxTable->selectRow(row);
}

void TForm4::showFound(const QString& text) {
  leftAlone_.reset();
  Label5->setText(text);
  Label5->setVisible(!text.isEmpty());
}

void TForm4::carryOut(const hunt::PrepareFlow::Action& action) {
  using What = hunt::PrepareFlow::Action::What;
  switch (action.what) {
    case What::None:
      break;
    case What::ReadCable:
      showFound(
          QCoreApplication::translate("HuntWindow", "Welcher Fuchs am Kabel ist, wird gelesen …"));
      // The line may be a second behind a swap: the question names the fox on the cable now.
      if (!hunt_->readCable()) {
        flow_.readRefused();
        showFound({});
      }
      break;
    case What::Ask: {
      showFound({});
      showRunning();
      // Never unasked: a fox of this hunt, a stranger, or a row done is not overwritten in
      // silence.
      const bool yes = confirm_(prepareQuestionText(hunt_->record(), action.question, action.cable));
      carryOut(flow_.answered(yes));
      return;
    }
    case What::Prepare:
      showFound({});
      selectFox(action.fox);
      stepFox_ = action.fox;
      hunt_->prepare(action.fox);
      break;
    case What::LeftAlone:
      showFound(alreadyDoneText(hunt_->record().rows.at(static_cast<std::size_t>(action.fox - 1))));
      leftAlone_ = action.fox;
      break;
    case What::ClearFound:
      showFound({});
      break;
  }
  showRunning();
}

void TForm4::Button1Click() {
  if (const std::optional<int> fox = selectedFox()) {
    carryOut(flow_.prepareClicked(*fox, hunt_->running()));
  }
}

void TForm4::Button2Click() {
  // The fox on the cable decides its row; the selection moves on from the row selected.
  if (!flow_.stepMayStart(hunt_->running())) return;
  stepFox_ = selectedFox();
  hunt_->check();
}

void TForm4::Button7Click() {
  // The fox on the cable decides its row, whichever is selected.
  if (!flow_.stepMayStart(hunt_->running())) return;
  hunt_->setClock();
}

void TForm4::Button3Click() {
  QString filter;
  const QString name = QCoreApplication::translate("HuntWindow", "Fuchsjagd-%1.pdf")
                           .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  const QString chosen = chooseSavePath_(QDir(exportFolder_).filePath(name), &filter);
  if (chosen.isEmpty()) return;
  exportFolder_ = QFileInfo(chosen).absolutePath();
  const HuntExportFormat format = huntExportFormat(chosen, filter);
  saveRecord(withExportSuffix(chosen, format), format);
}

void TForm4::Button4Click() {
  if (!flow_.stepMayStart(hunt_->running())) return;
  const hunt::HuntPlan plan = planFromFields();
  // A hunt with foxes done is not left behind unasked; it stays in its record file.
  if (hunt_->begun() && askBeforeNewHunt(hunt_->record()) &&
      !confirm_(newHuntQuestion(foxesDone(hunt_->record()), hunt_->record().plan.foxCount))) {
    return;
  }
  hunt_->begin(plan);
}

void TForm4::Button6Click() {
  if (!flow_.stepMayStart(hunt_->running())) return;
  const std::optional<QString> chosen = chooseHunt_(hunt_->recordedHunts(), hunt_->recordPath());
  if (!chosen || *chosen == hunt_->recordPath()) return;
  if (const auto failure = hunt_->open(*chosen)) {
    showErrorBox(this, openRecordFailedText(*chosen, *failure));
  }
}

bool TForm4::saveRecord(const QString& path, HuntExportFormat format) {
  const auto failure =
      format == HuntExportFormat::Csv
          ? writeHuntCsv(path, hunt_->record(), session_->now())
          : writeHuntPdf(path, hunt_->record(),
                         {session_->now(), QCoreApplication::applicationVersion()});
  if (failure) {
    showErrorBox(this, exportFailedText(path, *failure));
    return false;
  }
  return true;
}

void TForm4::setConfirm(Confirm confirm) { confirm_ = std::move(confirm); }

void TForm4::setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }

void TForm4::setHuntChooser(HuntChooser chooser) { chooseHunt_ = std::move(chooser); }

void TForm4::setOpener(QWidget* opener) { opener_ = opener; }

}  // namespace tamrelo::ui
