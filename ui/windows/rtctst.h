#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tamrelo::session {
class Session;
}

namespace tamrelo::ui {

// The clock test window: polls the transmitter's clock four times a second through the
// session and shows each reply beside the PC's clock at the moment the reply began to
// arrive.
class TForm3 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm3(session::Session* session, QWidget* parent = nullptr);
  ~TForm3() override;

  QPushButton* Button1 = nullptr;  // "Stellen"
  QPushButton* Button2 = nullptr;  // "Start"
  QPushButton* Button3 = nullptr;  // "Stop"
  QLabel* Label1 = nullptr;        // "Real Time Clock"
  QLabel* Label2 = nullptr;        // "System Zeit"
  QLabel* Label3 = nullptr;        // the measurement of the transmitter's clock
  QLineEdit* Edit1 = nullptr;      // PC day, hour, minute, second: Edit1..Edit4
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;      // transmitter day, hour, minute, second: Edit5..Edit8
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QTimer* Timer1 = nullptr;        // 250 ms, off at start

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Timer1Timer();

 private:
  QPointer<session::Session> session_;  // the program ends it after this window
};

}  // namespace tamrelo::ui
