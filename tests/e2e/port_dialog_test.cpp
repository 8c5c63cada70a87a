#include "program_fixture.h"

#include "search/port_search.h"
#include "tests/support/held_device.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kClockQuery = "A";

class PortDialogTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(first.ok() && second.ok());
    choosePort(first);
    ASSERT_TRUE(portOpen());
  }

  // "Zeit holen" and where its query went.
  void askForTime() { form1()->Button3->click(); }

  LineEnd first;
  LineEnd second;
};

TEST_F(PortDialogTest, ShowingTheDialogClosesThePort) {
  form1()->Schnittstelle1->trigger();
  EXPECT_TRUE(form2()->isVisible());
  EXPECT_FALSE(portOpen());
  EXPECT_TRUE(waitUntil([&] { return first.slaveClosed(); })) << "the far end saw no hang-up";
  EXPECT_EQ(form2()->ComboBox1->currentText().toStdString(), first.slavePath());

  // Frames sent meanwhile are lost without a word.
  askForTime();
  EXPECT_EQ(first.readFor(300ms), "");
  EXPECT_TRUE(shown.isEmpty());
}

// "Abbrechen" and the caption's close button both reopen the port under its old name.
class PortDialogCancelTest : public PortDialogTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(PortDialogCancelTest, ReopensTheSamePort) {
  form1()->Schnittstelle1->trigger();
  form2()->ComboBox1->setEditText(QString::fromStdString(second.slavePath()));
  if (std::string(GetParam()) == "Abbrechen") {
    form2()->Button2->click();
  } else {
    form2()->close();
  }
  EXPECT_FALSE(form2()->isVisible());
  ASSERT_TRUE(portOpen());
  EXPECT_EQ(program->Session()->SerialPortNG1->CommPort().toStdString(), first.slavePath());
  askForTime();
  EXPECT_EQ(first.read(1), kClockQuery);
  EXPECT_EQ(second.readFor(200ms), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, PortDialogCancelTest, ::testing::Values("Abbrechen", "CloseButton"),
                         [](const auto& row) { return std::string(row.param); });

TEST_F(PortDialogTest, OkMovesTheLinkToTheTypedPort) {
  choosePort(second);
  ASSERT_TRUE(portOpen());
  EXPECT_TRUE(waitUntil([&] { return first.slaveClosed(); }));
  askForTime();
  EXPECT_EQ(second.read(1), kClockQuery);
  EXPECT_EQ(first.readFor(200ms), "");
}

// The keyboard way through the dialog: type a name, then Return (or the keypad's Enter)
// does what "Ok" does, Escape what "Abbrechen" does.
struct KeyCase {
  const char* name;
  Qt::Key key;
  bool onAbbrechen;  // the key is pressed with the focus on "Abbrechen"
  bool takesTheTypedName;
};

// Names the row in failures instead of dumping its bytes.
void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class PortDialogKeyTest : public PortDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PortDialogKeyTest, ActsLikeItsButton) {
  form1()->Schnittstelle1->trigger();
  QLineEdit* field = form2()->ComboBox1->lineEdit();
  field->selectAll();
  QTest::keyClicks(field, QString::fromStdString(second.slavePath()));
  QWidget* target = field;
  if (GetParam().onAbbrechen) {
    form2()->Button2->setFocus(Qt::TabFocusReason);
    target = form2()->Button2;
  }
  QTest::keyClick(target, GetParam().key);

  EXPECT_FALSE(form2()->isVisible());
  ASSERT_TRUE(portOpen());
  LineEnd& expected = GetParam().takesTheTypedName ? second : first;
  LineEnd& other = GetParam().takesTheTypedName ? first : second;
  EXPECT_EQ(program->Session()->SerialPortNG1->CommPort().toStdString(), expected.slavePath());
  askForTime();
  EXPECT_EQ(expected.read(1), kClockQuery);
  EXPECT_EQ(other.readFor(200ms), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, PortDialogKeyTest,
                         ::testing::Values(KeyCase{"Return", Qt::Key_Return, false, true},
                                           KeyCase{"KeypadEnter", Qt::Key_Enter, false, true},
                                           KeyCase{"Escape", Qt::Key_Escape, false, false},
                                           KeyCase{"ReturnOnAbbrechen", Qt::Key_Return, true, false},
                                           KeyCase{"EscapeOnAbbrechen", Qt::Key_Escape, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PortDialogTest, AnUnknownNameLeavesThePortClosedWithoutAMessage) {
  choosePort(QStringLiteral("/dev/tamrelo-no-such-port"));
  EXPECT_FALSE(portOpen());
  askForTime();
  EXPECT_EQ(first.readFor(200ms), "");
  EXPECT_TRUE(shown.isEmpty());

  choosePort(first);
  ASSERT_TRUE(portOpen());
  askForTime();
  EXPECT_EQ(first.read(1), kClockQuery);
}

TEST_F(PortDialogTest, AnOverlongNameOpensNothing) {
  const QString longNames[] = {
      QString(300, QLatin1Char('x')),
      // The device is named by the first 79 characters, which here are no device.
      QString::fromStdString(first.slavePath()) + QString(300, QLatin1Char('7')),
  };
  for (const QString& name : longNames) {
    SCOPED_TRACE(name.left(40).toStdString());
    choosePort(name);
    EXPECT_LE(program->Session()->SerialPortNG1->CommPort().size(), 255);
    EXPECT_FALSE(portOpen());
    askForTime();
    EXPECT_EQ(first.readFor(100ms), "");
  }
  EXPECT_TRUE(shown.isEmpty());
}

TEST_F(PortDialogTest, OffersComOneToFiveFirstWithoutDuplicates) {
  form1()->Schnittstelle1->trigger();
  QStringList items;
  for (int i = 0; i < form2()->ComboBox1->count(); ++i) items << form2()->ComboBox1->itemText(i);
  ASSERT_GE(items.size(), 5);
  EXPECT_EQ(items.mid(0, 5), QStringList({"COM1", "COM2", "COM3", "COM4", "COM5"}));
  for (const char* name : {"COM1", "COM2", "COM3", "COM4", "COM5"}) {
    EXPECT_EQ(items.count(QLatin1String(name)), 1) << name;  // also after the second opening
  }
  items.removeDuplicates();
  EXPECT_EQ(items.size(), form2()->ComboBox1->count());
  form2()->Button2->click();
}

TEST_F(PortDialogTest, EndingTheProgramWithTheDialogOpenClosesThePort) {
  form1()->Schnittstelle1->trigger();
  ASSERT_TRUE(waitUntil([&] { return first.slaveClosed(); }));
  // Hiding the dialog on the way out opens the port once more, before the main window
  // closes it for good.
  link::TSerialPortNG* port = program->Session()->SerialPortNG1;
  bool openWhenDialogWent = false;
  QObject::connect(form2(), &QObject::destroyed, [&] { openWhenDialogWent = port->Active(); });
  program.reset();
  EXPECT_TRUE(openWhenDialogWent);
  EXPECT_TRUE(first.slaveClosed());
}


// "Suchen": the dialog asks the ports of its list, through the session, whether a fox
// answers, and each entry then says what was found. Only these ports are offered, so
// that the search reaches none of the machine's own.
class PortDialogSearchTest : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(own.ok() && silent.ok() && held.ok());
    ASSERT_TRUE(holder.ok()) << "flock did not take the device";
    ASSERT_TRUE(sim.start()) << sim.error().toStdString();
    ProgramTest::SetUp();
    ASSERT_TRUE(portOpen());
    form1()->Schnittstelle1->trigger();
    ASSERT_TRUE(form2()->isVisible());
  }

  app::StartOptions startOptions() override {
    app::StartOptions options;
    options.portName = pathOf(own);
    options.offer.fixedNames = {};
    options.offer.systemPorts = [this] {
      return std::vector<link::PortInfo>{{pathOf(silent), "FT232R USB UART", "FTDI"},
                                         {sim.portPath(), {}, {}},
                                         {pathOf(held), "CP2102", "Silicon Labs"},
                                         {missing, {}, {}}};
    };
    return options;
  }

  static QString pathOf(const LineEnd& line) { return QString::fromStdString(line.slavePath()); }
  QStringList entries() const {
    QStringList items;
    for (int i = 0; i < form2()->ComboBox1->count(); ++i) {
      items << form2()->ComboBox1->itemText(i);
    }
    return items;
  }
  QString field() const { return form2()->ComboBox1->currentText(); }
  // The user opens the list and clicks the entry at `index`.
  void choose(int index) {
    QComboBox* box = form2()->ComboBox1;
    box->showPopup();
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(waitUntil([&] { return list->isVisible(); }));
    const QRect entry = list->visualRect(box->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    ASSERT_TRUE(waitUntil([&] { return !list->isVisible(); }));
  }
  bool searching() const { return program->Session()->portSearch()->running(); }

  LineEnd own;  // the port the program has open before the dialog
  LineEnd silent;
  LineEnd held;
  test::HeldByAnotherProgram holder{pathOf(held)};
  SimProcess sim;
  const QString missing = QStringLiteral("/dev/tamrelo-no-such-port");
};

TEST_F(PortDialogSearchTest, EachEntrySaysWhatWasFoundAndTheFoxGoesIntoTheField) {
  QPushButton* search = form2()->Button3;
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(search);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Suchen"));
  EXPECT_FALSE(reader->text(QAccessible::Description).isEmpty());

  // By keyboard: Tab from "Abbrechen" reaches "Suchen", Return presses it.
  form2()->Button2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form2()->Button2, Qt::Key_Tab);
  ASSERT_EQ(form2()->focusWidget(), search);
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_TRUE(searching());
  EXPECT_EQ(search->text(), QStringLiteral("&Suche …"));
  EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Suche …"));
  EXPECT_TRUE(form2()->isVisible());
  EXPECT_TRUE(form2()->ComboBox1->isEnabled()) << "the dialog stays usable";

  ASSERT_TRUE(waitUntil([&] { return !searching(); }, 10s));
  EXPECT_EQ(search->text(), QStringLiteral("&Suchen"));
  EXPECT_TRUE(search->isEnabled());
  const QStringList expected = {
      pathOf(silent) + QStringLiteral(" – FT232R USB UART (FTDI) – keine Antwort"),
      sim.portPath() + QStringLiteral(" – Fuchs antwortet"),
      pathOf(held) + QStringLiteral(" – CP2102 (Silicon Labs) – belegt"),
      missing + QStringLiteral(" – nicht gefunden"),
  };
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(field(), sim.portPath());
  EXPECT_TRUE(shown.isEmpty()) << "an error box for a port that is held or missing";
  EXPECT_EQ(silent.read(1), "A");
  EXPECT_EQ(own.readFor(200ms), "") << "the search asked the program's own port";

  if (qEnvironmentVariableIsSet("TAMRELO_SCREENSHOT_DIR")) {
    const QDir folder(qEnvironmentVariable("TAMRELO_SCREENSHOT_DIR"));
    EXPECT_TRUE(form2()->grab().save(folder.filePath(QStringLiteral("port-search.png"))));
    form2()->ComboBox1->showPopup();
    QApplication::processEvents();
    QWidget* list = form2()->ComboBox1->view()->window();
    EXPECT_TRUE(list->grab().save(folder.filePath(QStringLiteral("port-search-list.png"))));
    form2()->ComboBox1->hidePopup();
  }

  // Choosing an entry from the list puts only its port's name into the field, also the
  // entry that is current already.
  for (const int index : {0, 0, 1}) {
    choose(index);
    EXPECT_EQ(field().toStdString(),
              entries().at(index).section(QStringLiteral(" – "), 0, 0).toStdString())
        << index;
  }
  EXPECT_EQ(field(), sim.portPath());

  // "Ok" opens the fox's port as any typed name, and its queries reach it.
  form2()->Button1->click();
  ASSERT_TRUE(portOpen());
  EXPECT_EQ(program->Session()->SerialPortNG1->CommPort(), sim.portPath());
  EXPECT_TRUE(waitUntil([&] { return own.slaveClosed(); }));

  // Opened again, the list shows the ports alone until the next search.
  form1()->Schnittstelle1->trigger();
  EXPECT_EQ(entries().at(1), sim.portPath());
  EXPECT_EQ(entries().at(0), pathOf(silent) + QStringLiteral(" – FT232R USB UART (FTDI)"));
  form2()->Button2->click();
}

// Leaving the dialog half-way through a search ends it: no port of the search stays
// open, and the port the dialog opens is free even when the search was asking it.
struct LeaveCase {
  const char* name;
  bool ok;  // "Ok" on the silent port, which the search is asking; else "Abbrechen"
};

void PrintTo(const LeaveCase& row, std::ostream* os) { *os << row.name; }

class PortDialogLeaveSearchTest : public PortDialogSearchTest,
                                  public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(PortDialogLeaveSearchTest, LeavesNoPortOfTheSearchOpen) {
  form2()->Button3->click();
  ASSERT_EQ(silent.read(1), "A") << "the query is out";
  ASSERT_TRUE(searching());
  if (GetParam().ok) {
    form2()->ComboBox1->setEditText(pathOf(silent));
    form2()->Button1->click();
  } else {
    form2()->Button2->click();
  }
  EXPECT_FALSE(form2()->isVisible());
  EXPECT_FALSE(searching());
  EXPECT_EQ(form2()->Button3->text(), QStringLiteral("&Suchen"));
  ASSERT_TRUE(portOpen());
  const LineEnd& opened = GetParam().ok ? silent : own;
  EXPECT_EQ(program->Session()->SerialPortNG1->CommPort(), pathOf(opened));
  if (!GetParam().ok) {
    EXPECT_TRUE(waitUntil([&] { return silent.slaveClosed(); }));
  }

  // The fox's port is free at once for anyone else.
  link::TSerialPortNG other;
  other.setCommPort(sim.portPath());
  other.setActive(true);
  EXPECT_TRUE(other.Active());
  other.setActive(false);
  // Past the search's deadline nothing more is shown or sent.
  test::runFor(2s);
  EXPECT_EQ(form2()->Button3->text(), QStringLiteral("&Suchen"));
  EXPECT_TRUE(shown.isEmpty());
  if (!GetParam().ok) {
    EXPECT_EQ(silent.readFor(100ms), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, PortDialogLeaveSearchTest,
                         ::testing::Values(LeaveCase{"Abbrechen", false},
                                           LeaveCase{"OkOnAPortBeingAsked", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::e2e
