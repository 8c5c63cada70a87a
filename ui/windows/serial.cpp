#include "serial.h"

#include "window_setup.h"
#include "link/port_list.h"
#include "search/port_search.h"
#include "session/session.h"
#include "ui/texts/port_search_text.h"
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
// "Suchen" grows the dialog at its bottom by a row of its own, spaced as the buttons
// above it are from the window's edge.
constexpr int kSearchTopPx = 97;
constexpr int kSearchHeightPx = 25;
constexpr int kClientHeightPx = kSearchTopPx + kSearchHeightPx + 10;
constexpr int kLeftPx = 337;
constexpr int kTopPx = 206;

}  // namespace

TForm2::TForm2(session::Session* session, QWidget* parent)
    : QWidget(parent, fixedWindowFlags()), session_(session) {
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
  ComboBox1->lineEdit()->setMaxLength(session::Session::kMaxPortNameChars);
  fillPortChoices(ComboBox1, offer_.fixedNames, {});
  putOnlyNamesIntoField(ComboBox1);
  ComboBox1->setAccessibleName(
      QCoreApplication::translate("PortDialog", "Name der seriellen Schnittstelle"));
  nameInnerField(ComboBox1);
  Label1->setBuddy(ComboBox1);

  Button1 = new QPushButton(QCoreApplication::translate("PortDialog", "&Ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(8, 64, 65, 25);
  Button1->setDefault(true);

  Button2 = new QPushButton(QCoreApplication::translate("PortDialog", "&Abbrechen"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setGeometry(88, 64, 65, 25);

  Button3 = new QPushButton(this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setGeometry(8, kSearchTopPx, 145, kSearchHeightPx);
  Button3->setAccessibleDescription(QCoreApplication::translate(
      "PortDialog", "Fragt jede Schnittstelle der Liste, ob ein Fuchs antwortet"));
  showSearching(false);

  setTabOrder(ComboBox1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  search::PortSearch* search = session_->portSearch();
  connect(search, &search::PortSearch::portFound, this,
          [this](const search::PortFinding& finding) { portFound(finding); });
  connect(search, &search::PortSearch::finished, this,
          [this](const search::PortSearchResult& result) { searchFinished(result); });
}

TForm2::~TForm2() = default;

void TForm2::setPortSource(link::PortSource source) { offer_.systemPorts = std::move(source); }

void TForm2::setPortOffer(search::PortOffer offer) { offer_ = std::move(offer); }

void TForm2::FormShow() {
  session_->closePort();
  showSearching(false);
  // The list is read when the dialog opens, so an adapter plugged in since shows up.
  fillPortChoices(ComboBox1, offer_.fixedNames, offer_.systemPorts());
  ComboBox1->setEditText(session_->portName());
}

void TForm2::FormHide() {
  // The search ends before the port opens, whichever way the dialog went.
  session_->portSearch()->cancel();
  showSearching(false);
  session_->openPort();
}

void TForm2::Button1Click() {
  session_->setPortName(ComboBox1->currentText());
  hide();
}

void TForm2::Button2Click() { hide(); }

void TForm2::Button3Click() {
  search::PortSearch* search = session_->portSearch();
  if (search->running()) return;
  // Every port the list offers, in its order; each entry shows its name alone again
  // until its port has been asked.
  QStringList names;
  for (int i = 0; i < ComboBox1->count(); ++i) {
    names << ComboBox1->itemData(i).toString();
    showPortEntry(ComboBox1, i, portEntryBase(ComboBox1, i));
  }
  showSearching(true);
  search->start(names);
}

void TForm2::showSearching(bool searching) {
  Button3->setText(searching ? QCoreApplication::translate("PortDialog", "&Suche …")
                             : QCoreApplication::translate("PortDialog", "&Suchen"));
  Button3->setEnabled(!searching);
}

void TForm2::portFound(const search::PortFinding& finding) {
  for (int i = 0; i < ComboBox1->count(); ++i) {
    if (!finding.port.names.contains(ComboBox1->itemData(i).toString())) continue;
    showPortEntry(ComboBox1, i, portEntryWithFinding(portEntryBase(ComboBox1, i), finding.outcome));
  }
}

void TForm2::searchFinished(const search::PortSearchResult& result) {
  showSearching(false);
  // "Ok" then opens it as any typed name.
  if (const std::optional<QString> fox = result.firstFox()) ComboBox1->setEditText(*fox);
}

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
      if (focusWidget() == Button2 || focusWidget() == Button3) {
        qobject_cast<QPushButton*>(focusWidget())->click();
      } else {
        Button1->click();
      }
      break;
    case Qt::Key_Escape:
      Button2->click();
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tamrelo::ui
