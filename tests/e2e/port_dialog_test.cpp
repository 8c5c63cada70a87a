#include "program_fixture.h"

#include <QLineEdit>
#include <QTest>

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

}  // namespace
}  // namespace tamrelo::e2e
