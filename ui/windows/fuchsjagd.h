#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "hunt/fox_on_cable.h"
#include "hunt/hunt.h"
#include "hunt/prepare_flow.h"
#include "protocol/frames.h"
#include "ui/windows/hunt_export.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace tamrelo::session {
class Session;
}

namespace tamrelo::ui {

class HuntTableModel;
class RatePicture;
class SchedulePicture;

// The hunt window ("Fuchsjagd vorbereiten"): shows the hunt's record, one row per fox,
// and what is connected now; forwards "Fuchs vorbereiten", "Fuchs prüfen" and "Uhr
// stellen" to the hunt, which decides what goes on the line. It watches the connected fox while shown.
// Which fox is on the cable decides (hunt/fox_on_cable.h): "Fuchs vorbereiten" reads it
// first and asks before it prepares another fox of the hunt, a fox that is none of the
// hunt's, or a row done, as this row; hunt/prepare_flow.h decides when, and the window
// shows the question and forwards the answer.
class TForm4 : public QWidget {
  Q_OBJECT

 public:
  // Reads the main window's fields when a hunt begins (as "Übertragen" reads them).
  using PlanFields = std::function<protocol::ConfigFields()>;
  // Asks a yes/no question; true for yes. Tests answer without a box.
  using Confirm = std::function<bool(const QString& question)>;
  // Asks where to save the record, starting at `proposed` (a file name in the folder last
  // saved to, at first the documents folder): the path (empty: cancelled) and the filter
  // chosen.
  using SavePathChooser =
      std::function<QString(const QString& proposed, QString* selectedFilter)>;
  // Asks which recorded hunt to open again ("Jagd öffnen …"): its record file, none when
  // cancelled. `current` is the current hunt's file.
  using HuntChooser = std::function<std::optional<QString>(
      const std::vector<hunt::Hunt::Recorded>& hunts, const QString& current)>;

  TForm4(session::Session* session, hunt::Hunt* hunt, PlanFields planFields,
         QWidget* parent = nullptr);
  ~TForm4() override;

  QLabel* Label1 = nullptr;  // the hunt's values, and a start in the past
  QLabel* Label2 = nullptr;  // what is connected now
  QLabel* Label3 = nullptr;  // caption of the table
  QLabel* Label4 = nullptr;  // a record file that could not be written
  QLabel* Label5 = nullptr;  // what the box or a check found that changed no row
  QTableView* FoxTable = nullptr;
  QPushButton* Button1 = nullptr;  // "Fuchs vorbereiten"
  QPushButton* Button2 = nullptr;  // "Fuchs prüfen"
  QPushButton* Button3 = nullptr;  // "Protokoll speichern …"
  QPushButton* Button4 = nullptr;  // "Neue Jagd"
  QPushButton* Button5 = nullptr;  // "Schließen"
  QPushButton* Button6 = nullptr;  // "Jagd öffnen …"
  QPushButton* Button7 = nullptr;  // "Uhr stellen": the connected fox's clock alone
  QCheckBox* CheckBox1 = nullptr;  // "Angeschlossenen Fuchs gleich vorbereiten"
  SchedulePicture* PaintBox1 = nullptr;  // "Sendeplan": one cycle of the foxes' turns
  QLabel* NowLabel = nullptr;            // beside it: the start ahead, who sends, or over
  QLabel* EndLabel = nullptr;            // under the table: the foxes off at the hunt's end
  QLabel* ToleranceLabel = nullptr;      // "Toleranz am Ende:", beside that line
  QDoubleSpinBox* ToleranceEdit = nullptr;  // the plan's end tolerance, in seconds
  RatePicture* PaintBox2 = nullptr;  // "Gang der Füchse": each fox's course to the end

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button6Click();
  void Button7Click();

  // The fox of the row that shows as selected; none without a hunt or a selection.
  std::optional<int> selectedFox() const;
  void selectFox(int fox);
  // Writes the record as PDF or CSV; a box with the system's reason when it fails.
  bool saveRecord(const QString& path, HuntExportFormat format);

  void setConfirm(Confirm confirm);
  void setSavePathChooser(SavePathChooser chooser);
  void setHuntChooser(HuntChooser chooser);
  // The window that opens this one (the main window): it opens beside it.
  void setOpener(QWidget* opener);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void connectHunt();
  // Shows the last hunt, or begins one from the main window's fields when there is none.
  void showLastHunt();
  // The hunt's values from the main window's fields; throws HandlerError (the box that
  // "Übertragen" shows) when they make none.
  hunt::HuntPlan planFromFields() const;
  // Begins a hunt from the main window's fields (planFromFields).
  void beginHunt();
  void showRecord();
  void showPlanLine();
  void showConnected();
  // The table's columns to its width, as their words need (column_widths.h).
  void fitColumns();
  void showRunning();
  // The current row follows the row selected, whoever selected it.
  void followSelection();
  void showFound(const QString& text);
  // The line under the table, the tolerance beside it and "Gang der Füchse", as the
  // model's courses stand.
  void showOffAtEnd();
  // Does what the flow of "Fuchs vorbereiten" and the box says.
  void carryOut(const hunt::PrepareFlow::Action& action);

  QPointer<session::Session> session_;  // the program ends it after this window
  QPointer<hunt::Hunt> hunt_;
  PlanFields planFields_;
  Confirm confirm_;
  SavePathChooser chooseSavePath_;
  // Where "Protokoll speichern …" starts: the folder last saved to.
  QString exportFolder_;
  HuntChooser chooseHunt_;
  QPointer<QWidget> opener_;
  HuntTableModel* model_ = nullptr;
  QTimer* planLineTimer_ = nullptr;
  // The row the last step was started on: the selection moves on from it.
  std::optional<int> stepFox_;
  // "Fuchs vorbereiten" and the box: the cable's read and the question about it.
  hunt::PrepareFlow flow_;
  // The fox the box left alone, as the line says, while it stays on the cable.
  std::optional<int> leftAlone_;
};

}  // namespace tamrelo::ui
