/*
 * Shows the PC clock above the transmitter's clock while the transmitter is polled, with a line
 * for the measurement below. Button2 starts Timer1, each tick asks the session for the clock, and
 * the answers return as signals: clockText fills the transmitter's row, clockTestPcClock the PC's
 * row, measurementChanged the line. The timer and the session's polling state belong together:
 * Button2Click() and Button3Click() change both, and the destructor ends the session's polling if
 * the timer still runs.
 */
#include "rtctst.h"

#include "connection_label.h"
#include "window_setup.h"
#include "protocol/reply_router.h"
#include "session/session.h"
#include "ui/texts/measurement_text.h"
#include "ui/texts/text_error_message.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/error_box.h"
#include "ui/widgets/fitted_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <array>

namespace tamrelo::ui {
namespace {

constexpr int kClientWidthPx = 251;
// Grown by the measurement line below the rows.
constexpr int kClientHeightPx = 106;
constexpr int kLeftPx = 527;
constexpr int kTopPx = 271;
// Four polls a second, so a display that counts whole seconds is asked several times within each
// one.
constexpr int kPollIntervalMs = 250;

constexpr int kEditWidthPx = 20;
constexpr int kEditHeightPx = 21;
// Both rows use these positions, so day, hour, minute and second stand in line below each other.
constexpr int kEditLeftPx[] = {104, 144, 176, 208};
constexpr int kPcRowTopPx = 36;
constexpr int kTransmitterRowTopPx = 60;

// QT_TRANSLATE_NOOP only marks the texts for translation; makeEdit() looks them up under the same
// context. The order must be that of the fields: day, hour, minute, second.
const char* const kPcFieldNames[] = {
    QT_TRANSLATE_NOOP("ClockTestWindow", "Tag der Systemzeit (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Stunde der Systemzeit (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Minute der Systemzeit (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Sekunde der Systemzeit (RTC Test)")};
const char* const kTransmitterFieldNames[] = {
    QT_TRANSLATE_NOOP("ClockTestWindow", "Tag der Senderuhr (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Stunde der Senderuhr (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Minute der Senderuhr (RTC Test)"),
    QT_TRANSLATE_NOOP("ClockTestWindow", "Sekunde der Senderuhr (RTC Test)")};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left) {
  constexpr int kButtonTopPx = 8;
  constexpr int kButtonWidthPx = 75;
  constexpr int kButtonHeightPx = 17;
  return ui::makeButton(parent, name, caption,
                        {left, kButtonTopPx, kButtonWidthPx, kButtonHeightPx});
}

QLineEdit* makeEdit(QWidget* parent, int number, int left, int top, const char* role) {
  // Kept in a local variable because constData() points into it and must stay valid during the
  // call below.
  const QByteArray name = "Edit" + QByteArray::number(number);
  return ui::makeEdit(parent, name.constData(), QStringLiteral("00"),
                      QCoreApplication::translate("ClockTestWindow", role),
                      {left, top, kEditWidthPx, kEditHeightPx});
}

}  // namespace

// Timer1 is made but not started, so an opened window stays idle until Button2 is clicked. The
// session's signals are connected for the window's whole life, also while it is hidden.
TForm3::TForm3(session::Session* session, QWidget* parent)
    : QWidget(parent, fixedWindowFlags()),
      session_(session) {
  setUpSecondaryWindow(this, QStringLiteral("Form3"),
                       QCoreApplication::translate("ClockTestWindow", "RTC Test"),
                       {kClientWidthPx, kClientHeightPx}, {kLeftPx, kTopPx},
                       WindowBackground::White);

  Button1 =
      makeButton(this, "Button1", QCoreApplication::translate("ClockTestWindow", "&Stellen"), 8);
  Button2 =
      makeButton(this, "Button2", QCoreApplication::translate("ClockTestWindow", "S&tart"), 88);
  Button3 =
      makeButton(this, "Button3", QCoreApplication::translate("ClockTestWindow", "St&op"), 168);

  Label2 = new FittedLabel(this, labels::kTestSystemTime);
  Label1 = new FittedLabel(this, labels::kTestRealTimeClock);
  Label3 = makeTextLine(this, "Label3", {8, 88, 235, 13},
                        QCoreApplication::translate("ClockTestWindow", "Messung"));

  // Addresses of the members, so that the loops can fill them by index. For i = 2 the first loop
  // makes Edit3, the PC's minute, at left 176 and top 36; the second makes Edit7 right below it at
  // top 60.
  QLineEdit** pcRow[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  QLineEdit** transmitterRow[] = {&Edit5, &Edit6, &Edit7, &Edit8};
  for (int i = 0; i < 4; ++i) {
    *pcRow[i] = makeEdit(this, 1 + i, kEditLeftPx[i], kPcRowTopPx, kPcFieldNames[i]);
  }
  for (int i = 0; i < 4; ++i) {
    *transmitterRow[i] =
        makeEdit(this, 5 + i, kEditLeftPx[i], kTransmitterRowTopPx, kTransmitterFieldNames[i]);
  }
  // A row's caption labels the row's first field, the day, for a screen reader; each
  // field's own name says which part of which clock it holds.
  Label2->setBuddy(Edit1);
  Label1->setBuddy(Edit5);

  // The transmitter's second, Edit8, comes straight after the buttons, ahead of the fields that
  // stand before it on screen.
  QWidget* order[] = {Button1, Button2, Button3, Edit8, Edit1, Edit2,
                      Edit3,   Edit4,   Edit5,   Edit6, Edit7};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kPollIntervalMs);

  connect(Button1, &QPushButton::clicked, this,
          [this] { runHandler(this, [this] { Button1Click(); }); });
  connect(Button2, &QPushButton::clicked, this,
          [this] { runHandler(this, [this] { Button2Click(); }); });
  connect(Button3, &QPushButton::clicked, this,
          [this] { runHandler(this, [this] { Button3Click(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { runHandler(this, [this] { Timer1Timer(); }); });
  // As the caption's close button: the window hides, and a polling that runs goes on.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  // The main window listens to the same signal; the target keeps its answers out of this window.
  // Index 0 is the day in Edit5, index 3 the second in Edit8.
  connect(session_, &session::Session::clockText, this,
          [this](session::ClockTarget target, int index, const QString& text) {
            if (target != session::ClockTarget::ClockTest) return;
            const std::array<QLineEdit*, 4> fields{Edit5, Edit6, Edit7, Edit8};
            fields.at(static_cast<std::size_t>(index))->setText(text);
          });
  connect(session_, &session::Session::measurementChanged, this,
          [this](const clock::Measurement& measurement) {
            showNarrowedText(Label3, measurementText(measurement));
          });
  // The PC's row is written only from this signal and not from a clock read here, so it shows "00"
  // until the session first reports a time.
  connect(session_, &session::Session::clockTestPcClock, this,
          [this](const protocol::PcClock& clock) {
            Edit1->setText(QString::number(clock.day));
            Edit2->setText(QString::number(clock.hour));
            Edit3->setText(QString::number(clock.minute));
            Edit4->setText(QString::number(clock.second));
          });
}

// An inactive timer means that polling never began or that Button3Click() has already told the
// session, so there is nothing to take back.
TForm3::~TForm3() {
  // The polling ends with the window's timer.
  if (Timer1->isActive() && session_) session_->setClockTestPolling(false);
}

// Sets the clock just as the main window's button does; the session checks the main window's PC
// clock fields, not the ones shown here.
void TForm3::Button1Click() {
  if (const auto error = session_->setClock()) throw HandlerError(errorMessage(*error));
}

void TForm3::Button2Click() {
  // Already polling: keep the one timer and its rhythm.
  if (!Timer1->isActive()) Timer1->start();
  // The timer fires first after a full interval, so the session knows of the polling before the
  // first pollClock().
  session_->setClockTestPolling(true);
}

// Undoes both halves of Button2Click(); with the timer stopped no further poll follows once the
// session's polling is off. Without a running poll it does no harm to the timer.
void TForm3::Button3Click() {
  Timer1->stop();
  session_->setClockTestPolling(false);
}

// Only asks; the fields change when the session's signals arrive.
void TForm3::Timer1Timer() { session_->pollClock(); }

}  // namespace tamrelo::ui
