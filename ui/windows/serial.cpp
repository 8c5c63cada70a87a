#include "serial.h"

#include "window_setup.h"
#include "link/port_list.h"
#include "link/serial_port_ng.h"
#include "session/session.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fitted_label.h"
#include "ui/widgets/port_choice.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace tamrelo::ui {
namespace {

constexpr int kClientWidthPx = 158;
constexpr int kClientHeightPx = 99;
constexpr int kLeftPx = 337;
constexpr int kTopPx = 206;

const QStringList kFixedPortNames = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                     QStringLiteral("COM3"), QStringLiteral("COM4"),
                                     QStringLiteral("COM5")};

}  // namespace

TForm2::TForm2(session::Session* session, QWidget* parent)
    : QWidget(parent, fixedWindowFlags()),
      session_(session),
      portSource_([] { return link::systemPorts(); }) {
  // The background is the system colour of button highlights; a dark theme's is dark,
  // so there it is the light reference palette's.
  setUpSecondaryWindow(this, QStringLiteral("Form2"),
                       QCoreApplication::translate("PortDialog", "Schnittstelle"),
                       {kClientWidthPx, kClientHeightPx}, {kLeftPx, kTopPx},
                       WindowBackground::Light);

  Label1 = new FittedLabel(this, labels::kSerialPort);

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setGeometry(8, 32, 145, 21);
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  ComboBox1->lineEdit()->setMaxLength(link::TSerialPortNG::kMaxCommPortChars);
  fillPortChoices(ComboBox1, kFixedPortNames, {});
  putOnlyNamesIntoField(ComboBox1);
  ComboBox1->setAccessibleName(
      QCoreApplication::translate("PortDialog", "Name der seriellen Schnittstelle"));
  nameInnerField(ComboBox1);
  Label1->setBuddy(ComboBox1);

  Button1 = new QPushButton(QCoreApplication::translate("PortDialog", "Ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 64, 65, 25);
  Button1->setDefault(true);

  Button2 = new QPushButton(QCoreApplication::translate("PortDialog", "Abbrechen"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(88, 64, 65, 25);

  setTabOrder(ComboBox1, Button1);
  setTabOrder(Button1, Button2);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

TForm2::~TForm2() = default;

void TForm2::setPortSource(link::PortSource source) { portSource_ = std::move(source); }

void TForm2::FormShow() {
  session_->closePort();
  // The list is read when the dialog opens, so an adapter plugged in since shows up.
  fillPortChoices(ComboBox1, kFixedPortNames, portSource_());
  ComboBox1->setEditText(session_->portName());
}

void TForm2::FormHide() { session_->openPort(); }

void TForm2::Button1Click() {
  session_->setPortName(ComboBox1->currentText());
  hide();
}

void TForm2::Button2Click() { hide(); }

void TForm2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show is the window coming back from minimised: not a new opening.
  if (!event->spontaneous()) FormShow();
}

void TForm2::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Minimising sends a spontaneous hide; only a real hide (Ok, Abbrechen, the caption's
  // close button, program end) gives the port back.
  if (!event->spontaneous()) FormHide();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      (focusWidget() == Button2 ? Button2 : Button1)->click();
      break;
    case Qt::Key_Escape:
      Button2->click();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tamrelo::ui
