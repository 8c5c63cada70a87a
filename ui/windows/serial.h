#pragma once

#include "link/port_list.h"
#include "search/port_search_plan.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace tamrelo::session {
class Session;
}

namespace tamrelo::ui {

// The port selection dialog. Visible: the port is closed. Hidden: the port is open
// under the chosen name or the old one (or failed to open, silently). "Suchen" asks every
// port of its list, through the session's search, whether a transmitter answers, and
// shows in each entry what was found.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(session::Session* session, QWidget* parent = nullptr);
  ~TForm2() override;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Ok"
  QPushButton* Button2 = nullptr;  // "Abbrechen"
  QPushButton* Button3 = nullptr;  // "Suchen"

  void FormShow();
  void FormHide();
  void Button1Click();
  void Button2Click();
  void Button3Click();

  // Where the list of the system's ports comes from, read each time the dialog opens.
  void setPortSource(link::PortSource source);
  // The whole list: the fixed names (COM1 to COM5) and the system's ports.
  void setPortOffer(search::PortOffer offer);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Return and Enter do what "Ok" does (what "Abbrechen" or "Suchen" does while it has the
  // focus), Escape what "Abbrechen" does: this is a window, so no dialog class does it for
  // us.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showSearching(bool searching);
  void portFound(const search::PortFinding& finding);
  void searchFinished(const search::PortSearchResult& result);

  session::Session* session_;
  search::PortOffer offer_;
};

}  // namespace tamrelo::ui
