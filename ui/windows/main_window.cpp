/*
 * Puts up the main window and ties it to the session. The constructor builds the menu and
 * controls, connects them, and only then opens the port through FormCreate(); the destructor
 * closes it again. Commands go one way: a click runs a handler inside runHandler(), the handler
 * calls the session, and a refusal leaves it as a thrown HandlerError. Answers come the other way,
 * as session signals whose index picks the field to fill. Timer1 keeps the PC clock's fields
 * current, and the session reads those same fields back through a callback when a clock is to be
 * set.
 */
#include "main_window.h"

#include "banner_label.h"
#include "connection_label.h"
#include "fuchsjagd.h"
#include "rtctst.h"
#include "serial.h"
#include "window_setup.h"
#include "protocol/error_text.h"
#include "protocol/frames.h"
#include "protocol/integer_text.h"
#include "session/session.h"
#include "ui/look/banner.h"
#include "ui/look/title.h"
#include "ui/look/window_font.h"
#include "ui/texts/text_error_message.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/fitted_label.h"
#include "ui/widgets/spin_edit.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <chrono>
#include <optional>
#include <utility>

namespace tamrelo::ui {

namespace {

constexpr int kWindowFontPx = 11;

// What a clock field shows until its first value: the PC clock's until Timer1 first ticks, the
// transmitter's until a clockText signal fills it.
const QString kInitialClockText = QStringLiteral("00");

// QLineEdit::setText() drops the selection and moves the cursor to the end. Timer1 writes ten
// times a second, so without the comparison nobody could select or copy from the PC clock's
// fields.
void setTextIfChanged(QLineEdit* edit, const QString& text) {
  if (edit->text() != text) edit->setText(text);
}

// The fields of the two clocks.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& role, int left, int top) {
  constexpr int kEditWidthPx = 20;
  constexpr int kEditHeightPx = 21;
  // The ui:: is needed: inside this namespace the plain name finds only the function being
  // defined, not the general one with a rectangle.
  auto* edit =
      ui::makeEdit(parent, name, kInitialClockText, role, {left, top, kEditWidthPx, kEditHeightPx});
  dropInnerMargins(edit);
  return edit;
}

// Each combo box stands at the same place in a panel of its own, so only the width differs between
// them.
QComboBox* makeCombo(QWidget* parent, const char* name, const QString& role, int width,
                     const QStringList& items, const QString& text) {
  constexpr int kComboLeftPx = 8;
  constexpr int kComboTopPx = 28;
  constexpr int kComboHeightPx = 21;
  return makeTextCombo(parent, name, role, {kComboLeftPx, kComboTopPx, width, kComboHeightPx},
                       items, text);
}

// The start fields share one row of Panel4; left is what sets them apart. The value is the one
// shown at the start and should lie within min and max.
TSpinEdit* makeSpin(QWidget* parent, const char* name, const QString& role, int left,
                    std::int32_t min, std::int32_t max, std::int32_t value) {
  constexpr int kSpinTopPx = 27;
  constexpr int kSpinWidthPx = 41;
  constexpr int kSpinHeightPx = 22;
  return ui::makeSpin(parent, name, role, {left, kSpinTopPx, kSpinWidthPx, kSpinHeightPx}, min,
                      max, value);
}

}  // namespace

// The order matters: the tab chain, the handlers and the session's slots all use controls that
// buildControls() has made. The session must outlive the window, since the destructor still calls
// it.
TForm1::TForm1(session::Session* session, QWidget* parent)
    : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(applicationTitle());
  // Single fixed border; system menu and minimise, no maximise.
  setWindowFlags(fixedWindowFlags());
  // Set before any control exists; child widgets without a font of their own inherit it.
  setFont(windowFont(kWindowFontPx));
  setLightPalette(this, WindowBackground::White);

  buildMenu();
  buildControls();
  setTabOrderChain();
  connectHandlers();
  connectSession();

  // The client area is fixed; the window around it follows the menu bar's height.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  move(kLeftPx, kTopPx);
  keepWhollyOnScreen(this);

  // Last, so that whatever the session emits while the port opens already finds its slots
  // connected and its fields built.
  FormCreate();
}

// The callback given to setPcClockFields() holds this window and is no Qt connection, so it does
// not go away with the window. It is replaced by an empty one here, or the session would later
// read deleted fields.
TForm1::~TForm1() {
  FormDestroy();
  session_->setPcClockFields({});
}

// Needs the finished controls, as it takes the memo's font and shows the line's state at once.
void TForm1::connectSession() {
  const QFontMetrics memoFont(Memo1->font());
  // The metrics are captured by value, so this function stays usable without the window and,
  // unlike the callback below, need not be taken back in the destructor.
  session_->setReplyTextWidth(
      [memoFont](QStringView text) { return memoFont.horizontalAdvance(text.toString()); });
  // Every "Stellen", this window's or the clock test's, checks these fields first.
  session_->setPcClockFields([this] {
    // Day, hour, minute, second, read when the session asks and not when the callback is set.
    return protocol::ClockSetTexts{Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
  });
  connect(session_, &session::Session::replyBufferChanged, this,
          [this] { Memo1->setPlainText(session_->replyBufferText()); });
  // The signal serves both clock displays; the target tells which one asked, and answers for the
  // clock test window are left to that window. The index runs from 0 for the day to 3 for the
  // second, so index 2 writes the minute into Edit10.
  connect(session_, &session::Session::clockText, this,
          [this](session::ClockTarget target, int index, const QString& text) {
            if (target != session::ClockTarget::MainWindow) return;
            const std::array<QLineEdit*, 4> fields{Edit8, Edit9, Edit10, Edit11};
            // at() throws on an index outside 0..3; a negative one turns into a huge number in the
            // cast and is caught as well.
            fields.at(static_cast<std::size_t>(index))->setText(text);
          });
  // The spin edits are numbered against the order of the values: index 0 is the day in SpinEdit4,
  // index 3 the second in SpinEdit1.
  connect(session_, &session::Session::startValue, this, [this](int index, std::int32_t value) {
    const std::array<TSpinEdit*, 4> fields{SpinEdit4, SpinEdit3, SpinEdit2, SpinEdit1};
    fields.at(static_cast<std::size_t>(index))->setValue(value);
  });
  // The index follows the order identifier, number of transmitters, transmit time, runs, which is
  // why ComboBox3 stands before ComboBox2. configurationFields() lists its texts in the same
  // order; change both together.
  connect(session_, &session::Session::configText, this, [this](int index, const QString& text) {
    const std::array<QComboBox*, 4> fields{ComboBox1, ComboBox3, ComboBox2, ComboBox4};
    fields.at(static_cast<std::size_t>(index))->setEditText(text);
  });
  // A failed reply belongs to no click, so there is no handler to throw from; it gets the
  // non-modal box instead.
  connect(session_, &session::Session::replyFailed, this,
          [this](const protocol::TextError& error) { showReplyError(errorMessage(error)); });
  connect(session_, &session::Session::lineChanged, this, [this](const session::LineState& line) {
    showConnectionText(Label13, connectionLineText(line));
  });
  // The signal only tells of changes, so the state that holds now is shown once by hand.
  showConnectionText(Label13, connectionLineText(session_->line()));
}

// The windows are not owned here. They are held as QPointers, which turn null when a window is
// deleted, so the menu handlers need only test them.
void TForm1::setSecondaryWindows(TForm2* form2, TForm3* form3) {
  form2_ = form2;
  form3_ = form3;
}

void TForm1::setHuntWindow(HuntWindowSource huntWindow) { huntWindow_ = std::move(huntWindow); }

// The session is the one source of the time, so the fields written by Timer1Timer() agree with
// what the session itself takes as now.
QDateTime TForm1::now() const { return session_->now(); }

// "RTC Test" and "Fuchsjagd" are actions placed straight on the menu bar, without a menu below
// them, so choosing one triggers it at once.
void TForm1::buildMenu() {
  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Datei1 = MainMenu1->addMenu(QCoreApplication::translate("MainWindow", "&Datei"));
  Datei1->setObjectName(QStringLiteral("Datei1"));
  Ende1 = Datei1->addAction(QCoreApplication::translate("MainWindow", "&Ende"));
  Ende1->setObjectName(QStringLiteral("Ende1"));
  Einstellungen1 = MainMenu1->addMenu(QCoreApplication::translate("MainWindow", "&Einstellungen"));
  Einstellungen1->setObjectName(QStringLiteral("Einstellungen1"));
  Schnittstelle1 =
      Einstellungen1->addAction(QCoreApplication::translate("MainWindow", "&Schnittstelle"));
  Schnittstelle1->setObjectName(QStringLiteral("Schnittstelle1"));
  RTCTest1 = MainMenu1->addAction(QCoreApplication::translate("MainWindow", "&RTC Test"));
  RTCTest1->setObjectName(QStringLiteral("RTCTest1"));
  Fuchsjagd1 = MainMenu1->addAction(QCoreApplication::translate("MainWindow", "&Fuchsjagd"));
  Fuchsjagd1->setObjectName(QStringLiteral("Fuchsjagd1"));
}

// Coordinates count from the parent: a control in a panel moves with the panel, while the panels
// themselves are placed in ClientArea. Parents own their children, so nothing here is deleted by
// hand.
void TForm1::buildControls() {
  ClientArea = new QWidget(this);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setFixedSize(kClientWidthPx, kClientHeightPx);
  setCentralWidget(ClientArea);
  QWidget* w = ClientArea;

  Image1 = place(new BannerLabel(w), "Image1", {16, 8, kBannerWidthPx, kBannerHeightPx});
  Image1->setAccessibleName(applicationTitle());

  // The transmitter's clock.
  Panel1 = makePanel(w, "Panel1", {8, 120, 169, 57});
  RealTimeClock = new FittedLabel(Panel1, labels::kRealTimeClock);
  Edit8 = makeEdit(Panel1, "Edit8", QCoreApplication::translate("MainWindow", "Tag der Senderuhr"),
                   8, 28);
  Edit9 = makeEdit(Panel1, "Edit9",
                   QCoreApplication::translate("MainWindow", "Stunde der Senderuhr"), 40, 28);
  Edit10 = makeEdit(Panel1, "Edit10",
                    QCoreApplication::translate("MainWindow", "Minute der Senderuhr"), 64, 28);
  Edit11 = makeEdit(Panel1, "Edit11",
                    QCoreApplication::translate("MainWindow", "Sekunde der Senderuhr"), 88, 28);
  // A row's caption labels the row's first field, the day, for a screen reader; each
  // field's own name says which part of which clock it holds.
  RealTimeClock->setBuddy(Edit8);
  Button1 = makeButton(Panel1, "Button1", QCoreApplication::translate("MainWindow", "&Stellen"),
                       {112, 29, 49, 17});
  Button1->setAccessibleDescription(
      QCoreApplication::translate("MainWindow", "Senderuhr auf die Systemzeit stellen"));

  // The PC clock.
  Panel7 = makePanel(w, "Panel7", {184, 120, 121, 57});
  Label11 = new FittedLabel(Panel7, labels::kSystemTime);
  Edit2 = makeEdit(Panel7, "Edit2", QCoreApplication::translate("MainWindow", "Tag der Systemzeit"),
                   8, 28);
  Edit3 = makeEdit(Panel7, "Edit3",
                   QCoreApplication::translate("MainWindow", "Stunde der Systemzeit"), 40, 28);
  Edit4 = makeEdit(Panel7, "Edit4",
                   QCoreApplication::translate("MainWindow", "Minute der Systemzeit"), 64, 28);
  Edit5 = makeEdit(Panel7, "Edit5",
                   QCoreApplication::translate("MainWindow", "Sekunde der Systemzeit"), 88, 28);
  Label11->setBuddy(Edit2);

  // Start day and time.
  Panel4 = makePanel(w, "Panel4", {312, 120, 273, 57});
  Label4 = new FittedLabel(Panel4, labels::kStart);
  Label5 = new FittedLabel(Panel4, labels::kStartDay);
  // The start fields open at day 1, 15:00:00. The day's range is 1..31 whatever the month, as the
  // window knows no month to check it against.
  SpinEdit4 =
      makeSpin(Panel4, "SpinEdit4", QCoreApplication::translate("MainWindow", "Tag der Startzeit"),
               40, 1, 31, 1);
  Label5->setBuddy(SpinEdit4);
  Label6 = new FittedLabel(Panel4, labels::kStartTime);
  SpinEdit3 =
      makeSpin(Panel4, "SpinEdit3",
               QCoreApplication::translate("MainWindow", "Stunde der Startzeit"), 128, 0, 23, 15);
  Label6->setBuddy(SpinEdit3);
  Label7 = new FittedLabel(Panel4, labels::kHourColon);
  SpinEdit2 =
      makeSpin(Panel4, "SpinEdit2",
               QCoreApplication::translate("MainWindow", "Minute der Startzeit"), 176, 0, 59, 0);
  Label8 = new FittedLabel(Panel4, labels::kMinuteColon);
  SpinEdit1 =
      makeSpin(Panel4, "SpinEdit1",
               QCoreApplication::translate("MainWindow", "Sekunde der Startzeit"), 224, 0, 59, 0);

  // Serves both the identifier, which opens at 1, and the number of transmitters, which opens at
  // 5.
  const QStringList oneToFive{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5")};
  Panel2 = makePanel(w, "Panel2", {16, 192, 105, 57});
  Label1 = new FittedLabel(Panel2, labels::kFoxId);
  ComboBox1 = makeCombo(Panel2, "ComboBox1",
                        QCoreApplication::translate("MainWindow", "Kennung des Fuchses"), 89,
                        oneToFive, QStringLiteral("1"));
  Label1->setBuddy(ComboBox1);

  Panel3 = makePanel(w, "Panel3", {136, 192, 89, 57});
  Label2 = new FittedLabel(Panel3, labels::kSendTime);
  ComboBox2 = makeCombo(
      Panel3, "ComboBox2", QCoreApplication::translate("MainWindow", "Sendezeit in Sekunden"), 41,
      {QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90"), QStringLiteral("120")},
      QStringLiteral("60"));
  Label3 = new FittedLabel(Panel3, labels::kSeconds);
  // Read with its unit, as it is seen: "Sendezeit 60 Sek".
  Label2->setBuddy(ComboBox2);
  Label3->setBuddy(ComboBox2);

  Panel5 = makePanel(w, "Panel5", {240, 192, 105, 57});
  Label9 = new FittedLabel(Panel5, labels::kFoxCount);
  ComboBox3 =
      makeCombo(Panel5, "ComboBox3", QCoreApplication::translate("MainWindow", "Anzahl der Füchse"),
                89, oneToFive, QStringLiteral("5"));
  Label9->setBuddy(ComboBox3);

  Panel6 = makePanel(w, "Panel6", {360, 192, 105, 57});
  Label10 = new FittedLabel(Panel6, labels::kRuns);
  QStringList runs;
  for (const int n : {10, 25, 50, 75, 100, 125, 150, 175, 200, 255}) runs << QString::number(n);
  ComboBox4 = makeCombo(Panel6, "ComboBox4",
                        QCoreApplication::translate("MainWindow", "Anzahl der Durchläufe"), 89,
                        runs, QStringLiteral("100"));
  Label10->setBuddy(ComboBox4);

  // The three buttons stand without a gap, each 17 px high: tops 191, 208 and 225.
  Button3 = makeButton(w, "Button3", QCoreApplication::translate("MainWindow", "&Zeit holen"),
                       {488, 191, 73, 17});
  Button3->setAccessibleDescription(
      QCoreApplication::translate("MainWindow", "Uhrzeit des Senders abfragen"));
  Button4 = makeButton(w, "Button4", QCoreApplication::translate("MainWindow", "&Konf. holen"),
                       {488, 208, 73, 17});
  Button4->setAccessibleDescription(
      QCoreApplication::translate("MainWindow", "Konfiguration des Senders abfragen"));
  // The mnemonic is on the b. With S, Z and K on the other buttons and D, E, R and F on the menu
  // bar, each letter is used once.
  Button2 = makeButton(w, "Button2", QCoreApplication::translate("MainWindow", "Ü&bertragen"),
                       {488, 225, 73, 17});
  Button2->setAccessibleDescription(
      QCoreApplication::translate("MainWindow", "Konfiguration zum Sender übertragen"));

  Label12 = new FittedLabel(w, labels::kProgram);
  Label13 = makeConnectionLabel(w);

  // The top at 296 lies below the 274 px of the client area, so the memo is not seen. It still
  // matters: its font gives the session the width of reply text, and it is the last stop of the
  // tab chain.
  Memo1 = place(new QPlainTextEdit(w), "Memo1", {16, 296, 185, 89});
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setAccessibleName(QCoreApplication::translate("MainWindow", "Antwortpuffer"));

  // Only made here; connectHandlers() starts it once its slot is connected.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kClockRefreshMs);
}

// Sets an order of its own instead of the order of creation: for the start time the focus goes
// minute, hour, day, second.
void TForm1::setTabOrderChain() {
  // The size is written out, so it must change with the list: a number too large would leave null
  // pointers at the end.
  const std::array<QWidget*, 21> order{
      ComboBox1, ComboBox2, Button1,   Edit8,     Edit9,     Edit10, Edit11,
      SpinEdit2, SpinEdit3, SpinEdit4, SpinEdit1, Button2,   Button3, ComboBox3,
      ComboBox4, Edit2,     Edit3,     Edit4,     Edit5,     Button4, Memo1};
  // Links each widget to the one before it, 20 links for 21 widgets. The links must be made from
  // front to back, as Qt builds the chain step by step.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// Every handler is started through runHandler(), because a HandlerError must not escape into Qt's
// event loop. A new button or menu item should be connected through these helpers too.
void TForm1::connectHandlers() {
  const auto onClick = [this](QPushButton* button, void (TForm1::*handler)()) {
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runHandler(this, [this, handler] { (this->*handler)(); }); });
  };
  onClick(Button1, &TForm1::Button1Click);
  onClick(Button2, &TForm1::Button2Click);
  onClick(Button3, &TForm1::Button3Click);
  onClick(Button4, &TForm1::Button4Click);

  const auto onTrigger = [this](QAction* action, void (TForm1::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { runHandler(this, [this, handler] { (this->*handler)(); }); });
  };
  onTrigger(Ende1, &TForm1::Ende1Click);
  onTrigger(Schnittstelle1, &TForm1::Schnittstelle1Click);
  onTrigger(RTCTest1, &TForm1::RTCTest1Click);
  onTrigger(Fuchsjagd1, &TForm1::Fuchsjagd1Click);

  connect(Timer1, &QTimer::timeout, this, [this] { runHandler(this, [this] { Timer1Timer(); }); });
  Timer1->start();
}

// Called straight from the constructor and so outside runHandler(): an exception thrown here would
// end the construction.
void TForm1::FormCreate() { session_->openPort(); }

void TForm1::FormDestroy() { session_->closePort(); }

void TForm1::Timer1Timer() {
  // One reading for all the fields; separate readings could mix two moments, such as the hour of
  // 10:59:59 with the minute of 11:00:00. The numbers have no leading zero, so 9:05:07 shows as 9,
  // 5 and 7.
  const QDateTime pc = now();
  setTextIfChanged(Edit2, QString::number(pc.date().day()));
  setTextIfChanged(Edit3, QString::number(pc.time().hour()));
  setTextIfChanged(Edit4, QString::number(pc.time().minute()));
  setTextIfChanged(Edit5, QString::number(pc.time().second()));
}

// Handlers call this before they read any field. A minute typed as 75, outside 0..59, is thus
// pulled into range before Button2Click() collects the configuration, even if the spin edit still
// had the focus.
void TForm1::leaveFocusedField(QPushButton* button) {
  // The focus may sit on a widget inside the spin edit, so the search climbs through the parents
  // and stops at the first spin edit or at this window.
  for (QWidget* w = focusWidget(); w != nullptr && w != this; w = w->parentWidget()) {
    if (auto* spin = qobject_cast<TSpinEdit*>(w)) {
      spin->commitText();
      break;
    }
  }
  button->setFocus(Qt::MouseFocusReason);
}

// The session fetches the PC clock's texts through the callback from connectSession(). An error it
// returns becomes the box shown by runHandler().
void TForm1::Button1Click() {
  leaveFocusedField(Button1);
  if (const auto error = session_->setClock()) throw HandlerError(errorMessage(*error));
}

void TForm1::Button2Click() {
  leaveFocusedField(Button2);
  // The frame is built in full before anything is sent, so a field that cannot be used stops the
  // command with its message and nothing goes out.
  const auto frame = protocol::buildConfigFrame(configurationFields());
  if (!frame) throw HandlerError(errorMessage(frame.error()));
  session_->sendConfiguration(frame.value());
}

// Reads the fields as they stand and commits nothing, so a caller that wants a half-typed number
// pulled into range must see to that first.
protocol::ConfigFields TForm1::configurationFields() const {
  protocol::ConfigFields fields;
  const std::array<TSpinEdit*, 4> start{SpinEdit4, SpinEdit3, SpinEdit2, SpinEdit1};
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto value = start.at(i)->value();
    // The typed text goes along with the number; when the field gives no number, the text is all
    // that tells what was entered.
    fields.start.at(i) = {value ? std::optional(value.value()) : std::nullopt,
                          start.at(i)->text()};
  }
  // Identifier, number of transmitters, transmit time, runs: the order of the configText index,
  // not of the box numbers.
  fields.texts = {ComboBox1->currentText(), ComboBox3->currentText(), ComboBox2->currentText(),
                  ComboBox4->currentText()};
  return fields;
}

// Returns without the time; it arrives later as clockText signals, and the target makes them fill
// this window's fields.
void TForm1::Button3Click() {
  leaveFocusedField(Button3);
  session_->queryClock(session::ClockTarget::MainWindow);
}

// The answer comes back as startValue and configText signals, which overwrite what the fields
// hold.
void TForm1::Button4Click() {
  leaveFocusedField(Button4);
  session_->queryConfiguration();
}

QMessageBox* TForm1::replyErrorBox() const { return replyErrorBox_; }

void TForm1::showReplyError(const QString& message) {
  // Non-modal, and at most one: a modal box here would stall the delivery of further
  // replies, and a transmitter that keeps answering badly would pile up boxes.
  if (replyErrorBox_) {
    replyErrorBox_->setText(protocol::withClosingFullStop(message));
    return;
  }
  // The box is released from its smart pointer and deletes itself on closing. The QPointer then
  // turns null, so the next error makes a new box instead of writing to a dead one.
  replyErrorBox_ = makeErrorBox(this, message).release();
  replyErrorBox_->setAttribute(Qt::WA_DeleteOnClose);
  replyErrorBox_->setWindowModality(Qt::NonModal);
  replyErrorBox_->setModal(false);
  replyErrorBox_->show();
}

// Goes through close(), so the menu item and the title bar's button both end in closeEvent().
void TForm1::Ende1Click() { close(); }

// A window that is already open, perhaps behind others, is raised and activated, not opened twice.
void TForm1::Schnittstelle1Click() {
  if (form2_) {
    form2_->show();
    form2_->raise();
    form2_->activateWindow();
  }
}

void TForm1::Fuchsjagd1Click() {
  // The source is asked anew each time and its answer is not kept, so the window may be replaced
  // or deleted between two calls.
  TForm4* form4 = huntWindow_ ? huntWindow_() : nullptr;
  if (form4 == nullptr) return;
  form4->show();
  form4->raise();
  form4->activateWindow();
}

void TForm1::RTCTest1Click() {
  if (form3_) {
    form3_->show();
    form3_->raise();
    form3_->activateWindow();
  }
}

// The base class goes first, since it may refuse the event; only an accepted close ends the
// program.
void TForm1::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Closing the main window ends the program even while the other windows are open.
  if (event->isAccepted()) QCoreApplication::quit();
}

}  // namespace tamrelo::ui
