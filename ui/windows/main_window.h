#pragma once

#include "protocol/frames.h"

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tamrelo::session {
class Session;
}

namespace tamrelo::ui {

class TForm2;
class TForm3;
class TForm4;
class TSpinEdit;

// The main window: the PC clock, the transmitter's clock and configuration, and the
// buttons that send the four commands through the session; shows the replies the
// session routes to it and the session's connection line.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kClientWidthPx = 590;
  static constexpr int kClientHeightPx = 274;
  static constexpr int kLeftPx = 609;
  static constexpr int kTopPx = 267;
  static constexpr int kClockRefreshMs = 100;

  // Builds the controls, then runs FormCreate(), which opens the session's port.
  explicit TForm1(session::Session* session, QWidget* parent = nullptr);
  ~TForm1() override;  // FormDestroy(): closes the port

  // The port dialog and the clock test window; either may stay null.
  void setSecondaryWindows(TForm2* form2, TForm3* form3);
  // Gives the hunt window, which "Fuchsjagd" opens; asked only when it is chosen, so
  // that the window can be made then. Without one, or when it gives null, the item does
  // nothing.
  using HuntWindowSource = std::function<TForm4*()>;
  void setHuntWindow(HuntWindowSource huntWindow);

  // The configuration's fields as "Übertragen" reads them; a hunt begins with them too.
  protocol::ConfigFields configurationFields() const;

  QDateTime now() const;

  // The client area, below the menu bar: parent of the panels and the window's controls.
  QWidget* ClientArea = nullptr;

  QLabel* Image1 = nullptr;
  QFrame* Panel1 = nullptr;  // the transmitter's clock
  QFrame* Panel2 = nullptr;  // transmitter identifier
  QFrame* Panel3 = nullptr;  // transmit time
  QFrame* Panel4 = nullptr;  // start day and time
  QFrame* Panel5 = nullptr;  // number of transmitters
  QFrame* Panel6 = nullptr;  // runs
  QFrame* Panel7 = nullptr;  // the PC clock
  QLabel* RealTimeClock = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLabel* Label13 = nullptr;  // the connection line: can the transmitter be reached?
  QLineEdit* Edit2 = nullptr;  // PC day, hour, minute, second: Edit2..Edit5
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit8 = nullptr;  // transmitter day, hour, minute, second: Edit8..Edit11
  QLineEdit* Edit9 = nullptr;
  QLineEdit* Edit10 = nullptr;
  QLineEdit* Edit11 = nullptr;
  TSpinEdit* SpinEdit1 = nullptr;  // start second
  TSpinEdit* SpinEdit2 = nullptr;  // start minute
  TSpinEdit* SpinEdit3 = nullptr;  // start hour
  TSpinEdit* SpinEdit4 = nullptr;  // start day
  QComboBox* ComboBox1 = nullptr;  // transmitter identifier
  QComboBox* ComboBox2 = nullptr;  // transmit time in seconds
  QComboBox* ComboBox3 = nullptr;  // number of transmitters
  QComboBox* ComboBox4 = nullptr;  // runs
  QPushButton* Button1 = nullptr;  // "Stellen"
  QPushButton* Button2 = nullptr;  // "Übertragen"
  QPushButton* Button3 = nullptr;  // "Zeit holen"
  QPushButton* Button4 = nullptr;  // "Konf. holen"
  QPlainTextEdit* Memo1 = nullptr;  // the reply buffer, below the visible area
  QTimer* Timer1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Datei1 = nullptr;
  QMenu* Einstellungen1 = nullptr;
  QAction* Ende1 = nullptr;
  QAction* Schnittstelle1 = nullptr;
  QAction* RTCTest1 = nullptr;
  QAction* Fuchsjagd1 = nullptr;

  // Handlers. Those of buttons, menu items and the timer may throw HandlerError;
  // when started by the user they run inside runHandler(), which shows the error.
  void FormCreate();
  void FormDestroy();
  void Timer1Timer();
  void Button1Click();  // "Stellen": clock-set frame
  void Button2Click();  // "Übertragen": configuration frame
  void Button3Click();  // "Zeit holen": clock query
  void Button4Click();  // "Konf. holen": configuration query
  void Ende1Click();
  void Schnittstelle1Click();
  void RTCTest1Click();
  void Fuchsjagd1Click();

  // The non-modal box that shows why a reply could not be routed; null when none is open.
  QMessageBox* replyErrorBox() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void setTabOrderChain();
  void connectHandlers();
  // What a mouse press on the button does before "clicked": the focused field is left
  // (a spin edit pulls its number into range) and the button takes the focus.
  void leaveFocusedField(QPushButton* button);
  void showReplyError(const QString& message);
  void connectSession();

  session::Session* session_;
  QPointer<TForm2> form2_;
  QPointer<TForm3> form3_;
  HuntWindowSource huntWindow_;
  QPointer<QMessageBox> replyErrorBox_;
};

}  // namespace tamrelo::ui
