// What a screen reader reads in the three windows, asked in-process through QAccessible
// as the platform's accessibility bridge asks: which label each field is labelled by,
// what the connection line and the measurement line are called, and whether a change of
// either is announced.
#include "main_window_fixture.h"
#include "ui/look/captions.h"
#include "ui/widgets/spin_edit.h"
#include "ui/windows/connection_label.h"
#include "ui/windows/rtctst.h"
#include "ui/windows/serial.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTranslator>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <string>
#include <vector>

namespace tamrelo::ui::test {
namespace {

enum class Tongue { German, English };

std::string tongueName(Tongue tongue) { return tongue == Tongue::German ? "German" : "English"; }

// One accessibility event as a screen reader would get it: whose, which, and the name
// the object had at that moment (what the reader would speak).
struct Heard {
  QObject* object;
  QAccessible::Event type;
  QString name;
};

// Accessibility switched on, as the platform's bridge switches it on when a screen reader
// runs, with the events that would go to the bridge caught instead. Only the platform's
// accessibility switches it on (QAccessible::setActive() only tells its observers), and
// Qt's API for it is private.
class AccessibilityOn {
 public:
  AccessibilityOn() {
    heard_ = &events_;
    previous_ = QAccessible::installUpdateHandler(&AccessibilityOn::hear);
    platform()->setActive(true);
  }
  ~AccessibilityOn() {
    platform()->setActive(false);
    QAccessible::installUpdateHandler(previous_);
    heard_ = nullptr;
  }
  AccessibilityOn(const AccessibilityOn&) = delete;
  AccessibilityOn& operator=(const AccessibilityOn&) = delete;

  void forget() { events_.clear(); }
  // The names announced for `object` by a name change, in order.
  std::vector<std::string> namesAnnounced(const QObject* object) const {
    std::vector<std::string> names;
    for (const Heard& e : events_) {
      if (e.object == object && e.type == QAccessible::NameChanged) {
        names.push_back(e.name.toStdString());
      }
    }
    return names;
  }

 private:
  static QPlatformAccessibility* platform() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }
  static void hear(QAccessibleEvent* event) {
    if (heard_ == nullptr) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    heard_->push_back({event->object(), event->type(),
                       iface != nullptr ? iface->text(QAccessible::Name) : QString()});
  }

  static inline std::vector<Heard>* heard_ = nullptr;
  std::vector<Heard> events_;
  QAccessible::UpdateHandler previous_ = nullptr;
};

// What a reader reads for `w`: its accessible name and description.
std::string readName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface != nullptr ? iface->text(QAccessible::Name).toStdString() : "(no interface)";
}

std::string readDescription(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface != nullptr ? iface->text(QAccessible::Description).toStdString() : "";
}

// The objects `w` is labelled by, as its accessible interface reports them.
QList<QObject*> labelsOf(QWidget* w) {
  QList<QObject*> labels;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  if (iface == nullptr) return labels;
  for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
    if (relation & QAccessible::Label) labels << other->object();
  }
  return labels;
}

// The three windows on a line, in German or in English.
class WindowsForAReader : public MainWindowOnLineTest,
                          public ::testing::WithParamInterface<Tongue> {
 protected:
  void SetUp() override {
    if (GetParam() == Tongue::English) {
      ASSERT_TRUE(english_.load(QStringLiteral(":/i18n/tamrelo_en.qm")));
      QCoreApplication::installTranslator(&english_);
    }
    MainWindowOnLineTest::SetUp();
    form2 = std::make_unique<TForm2>(session.get());
    form3 = std::make_unique<TForm3>(session.get());
    form->setSecondaryWindows(form2.get(), form3.get());
  }
  void TearDown() override {
    form3.reset();
    form2.reset();
    MainWindowOnLineTest::TearDown();
    QCoreApplication::removeTranslator(&english_);
  }

  QString portPath() const { return QString::fromStdString(line.slavePath()); }
  // A text of the program in the language the windows speak.
  static std::string tr(const char* context, const char* german) {
    return QCoreApplication::translate(context, german).toStdString();
  }
  std::string portPathAnd(const char* german) const {
    return (portPath() + QCoreApplication::translate("ConnectionLine", german)).toStdString();
  }

  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;

 private:
  QTranslator english_;
};

// Each field whose caption is a label on the screen: the caption it is read with.
struct CaptionedField {
  const char* name;
  QWidget* field;
  QLabel* caption;
  const Caption& text;
};

TEST_P(WindowsForAReader, EveryCaptionedFieldIsLabelledByItsCaption) {
  TForm1* f = form.get();
  const std::vector<CaptionedField> fields = {
      {"Form1.ComboBox1 Fuchs Kennung", f->ComboBox1, f->Label1, labels::kFoxId},
      {"Form1.ComboBox2 Sendezeit", f->ComboBox2, f->Label2, labels::kSendTime},
      {"Form1.ComboBox2 Sek", f->ComboBox2, f->Label3, labels::kSeconds},
      {"Form1.ComboBox3 Fuchsanzahl", f->ComboBox3, f->Label9, labels::kFoxCount},
      {"Form1.ComboBox4 Durchläufe", f->ComboBox4, f->Label10, labels::kRuns},
      {"Form1.SpinEdit4 Tag", f->SpinEdit4, f->Label5, labels::kStartDay},
      {"Form1.SpinEdit3 Zeit", f->SpinEdit3, f->Label6, labels::kStartTime},
      // A row of four clock fields has one caption: it labels the row's first field, the
      // day; each field's own name says which part of which clock it holds.
      {"Form1.Edit8 RealTimeClock", f->Edit8, f->RealTimeClock, labels::kRealTimeClock},
      {"Form1.Edit2 Systemzeit", f->Edit2, f->Label11, labels::kSystemTime},
      {"Form2.ComboBox1 Serielle Schnittstelle", form2->ComboBox1, form2->Label1,
       labels::kSerialPort},
      {"Form3.Edit1 System Zeit", form3->Edit1, form3->Label2, labels::kTestSystemTime},
      {"Form3.Edit5 Real Time Clock", form3->Edit5, form3->Label1, labels::kTestRealTimeClock},
  };
  for (const CaptionedField& row : fields) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(labelsOf(row.field).contains(row.caption))
        << "labelled by " << labelsOf(row.field).size() << " objects, not by its caption";
    EXPECT_EQ(readName(row.caption), shownText(row.text).toStdString());
    EXPECT_EQ(readName(row.caption), row.caption->text().toStdString());
  }
}

// A combo box's name is its value on Linux: without a caption to be labelled by, a reader
// says "1" or "60" and nothing more. No box of the three windows is left without one.
TEST_P(WindowsForAReader, EveryComboBoxIsLabelledByACaption) {
  int boxes = 0;
  for (QWidget* window : std::initializer_list<QWidget*>{form.get(), form2.get(), form3.get()}) {
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
      SCOPED_TRACE((window->objectName() + '.' + box->objectName()).toStdString());
      ++boxes;
      const QList<QObject*> captions = labelsOf(box);
      EXPECT_FALSE(captions.isEmpty());
      for (QObject* caption : captions) {
        auto* label = qobject_cast<QLabel*>(caption);
        ASSERT_NE(label, nullptr);
        EXPECT_NE(readName(label), "");
      }
      // The field inside an editable box shares the box's keyboard focus, and a reader
      // may land on it: it carries the box's name.
      ASSERT_NE(box->lineEdit(), nullptr);
      EXPECT_EQ(readName(box->lineEdit()), box->accessibleName().toStdString());
      EXPECT_NE(box->accessibleName(), "");
    }
  }
  EXPECT_EQ(boxes, 5);  // four in the main window, one in the port dialog
}

TEST_P(WindowsForAReader, TheConnectionLineIsReadAsWhatItSaysAndAChangeIsAnnounced) {
  QLabel* lineLabel = form->Label13;
  EXPECT_EQ(readName(lineLabel), portPathAnd(" offen"));
  EXPECT_EQ(readDescription(lineLabel), tr("ConnectionLine", "Verbindung"));

  AccessibilityOn reader;
  session->SerialPortNG1->setActive(false);  // as while the port dialog shows
  const std::string closed = portPathAnd(" geschlossen");
  ASSERT_EQ(lineLabel->text().toStdString(), closed);
  EXPECT_EQ(readName(lineLabel), closed);
  EXPECT_EQ(reader.namesAnnounced(lineLabel), std::vector{closed});

  reader.forget();
  session->SerialPortNG1->setActive(true);
  const std::string open = portPathAnd(" offen");
  EXPECT_EQ(readName(lineLabel), open);
  EXPECT_EQ(reader.namesAnnounced(lineLabel), std::vector{open});

  // Shown again unchanged, it is not announced again.
  reader.forget();
  showNarrowedText(lineLabel, lineLabel->text());
  EXPECT_EQ(reader.namesAnnounced(lineLabel), std::vector<std::string>{});
}

// The line shortens a long port name in its middle; a reader reads it whole.
TEST_P(WindowsForAReader, AShortenedConnectionLineIsReadWhole) {
  const QString name =
      QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZ9-if00-port0");
  AccessibilityOn reader;
  session->SerialPortNG1->setCommPort(name);
  const std::string whole =
      (name + QCoreApplication::translate("ConnectionLine", " nicht gefunden")).toStdString();
  ASSERT_NE(form->Label13->text().toStdString(), whole) << "the name was not shortened";
  EXPECT_EQ(readName(form->Label13), whole);
  EXPECT_EQ(reader.namesAnnounced(form->Label13), std::vector{whole});
}

TEST_P(WindowsForAReader, TheMeasurementLineIsReadAsWhatItSaysAndAChangeIsAnnounced) {
  QLabel* measurement = form3->Label3;
  EXPECT_EQ(readDescription(measurement), tr("ClockTestWindow", "Messung"));
  AccessibilityOn reader;
  session->pollClock();
  ASSERT_EQ(line.read(1), "A");
  line.write("3\r\n9\r\n5\r\n7\r\n");
  ASSERT_TRUE(waitUntil([&] { return !measurement->text().isEmpty(); }));
  const std::string first = measurement->text().toStdString();
  EXPECT_EQ(readName(measurement), first);
  EXPECT_EQ(reader.namesAnnounced(measurement), std::vector{first});

  // Whatever shows it next is read and announced the same way.
  reader.forget();
  const QString next = QStringLiteral("Abweichung +37 ms (±2)");
  showNarrowedText(measurement, next);
  EXPECT_EQ(readName(measurement), next.toStdString());
  EXPECT_EQ(reader.namesAnnounced(measurement), std::vector{next.toStdString()});

  // Emptied, as when the measurement starts again, it is read as empty, told once.
  reader.forget();
  showNarrowedText(measurement, QString());
  EXPECT_EQ(readName(measurement), "");
  EXPECT_EQ(reader.namesAnnounced(measurement), std::vector<std::string>{""});
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowsForAReader,
                         ::testing::Values(Tongue::German, Tongue::English),
                         [](const auto& row) { return tongueName(row.param); });

}  // namespace
}  // namespace tamrelo::ui::test
