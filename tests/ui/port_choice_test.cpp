/*
 * Checks how serial ports are listed and chosen: the text of an entry, the extra entries for
 * stable link names, and the combo box that shows a description in its list but only the port name
 * in its field. The last test takes this through the port dialog, which asks a replaceable source
 * for the ports on opening and hands the chosen name to the session. Temporary files and the
 * test's own lines stand for devices, so no real port is needed.
 */
#include "link/port_list.h"
#include "link/serial_port_ng.h"
#include "session/session.h"
#include "tests/support/line_end.h"
#include "ui/widgets/port_choice.h"
#include "ui/windows/serial.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tamrelo::ui {
namespace {

using link::PortInfo;

QStringList itemTexts(const QComboBox& combo) {
  QStringList items;
  for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
  return items;
}

TEST(PortChoiceTest, EntriesNameTheAdapterWhereKnown) {
  struct Row {
    PortInfo port;
    const char* expected;
  };
  const Row rows[] = {
      {{"/dev/ttyUSB0", "FT232R USB UART", "FTDI"}, "/dev/ttyUSB0 – FT232R USB UART (FTDI)"},
      {{"/dev/ttyACM0", "Pico", ""}, "/dev/ttyACM0 – Pico"},
      {{"COM7", "", "Prolific"}, "COM7 – (Prolific)"},
      {{"/dev/ttyS0", "", ""}, "/dev/ttyS0"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(link::portEntryText(row.port).toStdString(), row.expected);
  }
}

TEST(PortChoiceTest, StableNamesOfAdaptersFollowTheirPorts) {
  QTemporaryDir dev;
  ASSERT_TRUE(dev.isValid());
  // Stand-ins for two device nodes and the by-id links the system makes for one.
  for (const char* node : {"ttyUSB0", "ttyUSB1"}) {
    QFile f(dev.filePath(QString::fromLatin1(node)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dev.path()).mkdir(QStringLiteral("by-id")));
  const QString byId = dev.filePath(QStringLiteral("by-id"));
  const QString stable = byId + QStringLiteral("/usb-FTDI_FT232R_USB_UART_A10K-if00-port0");
  // The link's target is relative to by-id, so it leads to ttyUSB1 in the directory above and has
  // to be resolved before it can match the second port.
  ASSERT_TRUE(QFile::link(QStringLiteral("../ttyUSB1"), stable));
  // A link that leads to none of the ports adds no entry, which is why three are expected below
  // and not four.
  ASSERT_TRUE(QFile::link(QStringLiteral("../nothing"), byId + QStringLiteral("/usb-gone")));

  const std::vector<PortInfo> ports{{dev.filePath("ttyUSB0"), "CP2102", "Silicon Labs"},
                                    {dev.filePath("ttyUSB1"), "FT232R USB UART", "FTDI"}};
  const std::vector<PortInfo> listed = link::withStableNames(ports, byId);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], ports[0]);
  EXPECT_EQ(listed[1], ports[1]);
  // The stable name comes after the ports themselves and takes over the description and maker of
  // the port it leads to.
  EXPECT_EQ(listed[2], (PortInfo{stable, "FT232R USB UART", "FTDI"}));

  // A system without the by-id directory is no failure: the two ports come back alone.
  EXPECT_EQ(link::withStableNames(ports, dev.filePath("no-such-dir")).size(), 2u);
}

TEST(PortChoiceTest, ChoosingAnEntryPutsOnlyThePortNameIntoTheField) {
  QComboBox combo;
  combo.setEditable(true);
  combo.setInsertPolicy(QComboBox::NoInsert);
  putOnlyNamesIntoField(&combo);
  // COM2 is already among the fixed names, so the detected one is dropped together with its
  // description.
  fillPortChoices(&combo, {"COM1", "COM2"},
                  {{"COM2", "duplicate", ""}, {"/dev/ttyUSB0", "FT232R USB UART", "FTDI"}});
  EXPECT_EQ(itemTexts(combo),
            QStringList({"COM1", "COM2", "/dev/ttyUSB0 – FT232R USB UART (FTDI)"}));

  // Picking an entry would normally copy its whole text into an editable field, and a description
  // there would not be a usable port name.
  combo.setCurrentIndex(2);
  EXPECT_EQ(combo.currentText(), "/dev/ttyUSB0");
  // Typed text stays as typed.
  combo.setEditText(QStringLiteral("COM12"));
  EXPECT_EQ(combo.currentText(), "COM12");
  combo.setCurrentIndex(1);
  EXPECT_EQ(combo.currentText(), "COM2");
}

// The port dialog offers the system's ports after COM1-COM5 and asks for them afresh
// each time it opens, so an adapter plugged in meanwhile shows up.
TEST(PortDialogListTest, OffersTheSystemsPortsAfterComOneToFiveReadAtEachOpening) {
  // The session's port and the system's are lines of the test's own: closing the
  // dialog opens the port in its field, which must not be a device of the machine.
  const test::LineEnd own;
  const test::LineEnd builtIn;
  const test::LineEnd adapter;
  const auto pathOf = [](const test::LineEnd& line) {
    return QString::fromStdString(line.slavePath());
  };
  session::Session session;
  session.setPortName(pathOf(own));
  TForm2 form2(&session);
  std::vector<PortInfo> system{{pathOf(builtIn), "", ""}};
  int reads = 0;
  // The source reads the vector by reference, so a change to it between two openings is what the
  // next opening finds. The counter shows that each opening asks once.
  form2.setPortSource([&] {
    ++reads;
    return system;
  });
  const QStringList fixed{"COM1", "COM2", "COM3", "COM4", "COM5"};

  form2.show();
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(itemTexts(*form2.ComboBox1), fixed + QStringList{pathOf(builtIn)});
  EXPECT_EQ(form2.ComboBox1->currentText(), pathOf(own)) << "the field shows CommPort";
  form2.Button2->click();

  system.push_back({pathOf(adapter), "FT232R USB UART", "FTDI"});
  form2.show();
  EXPECT_EQ(reads, 2);
  const QStringList withAdapter{pathOf(builtIn),
                                pathOf(adapter) + QStringLiteral(" – FT232R USB UART (FTDI)")};
  EXPECT_EQ(itemTexts(*form2.ComboBox1), fixed + withAdapter);
  // The five fixed names take indexes 0 to 4 and the built-in port 5, so 6 is the adapter.
  form2.ComboBox1->setCurrentIndex(6);
  form2.Button1->click();  // "Ok"
  EXPECT_EQ(session.portName(), pathOf(adapter));

  system.clear();
  form2.show();
  EXPECT_EQ(itemTexts(*form2.ComboBox1), fixed) << "an unplugged adapter stays listed";
  // The field follows the session's port name, not the list, so the chosen adapter stays in it
  // although its entry is gone.
  EXPECT_EQ(form2.ComboBox1->currentText(), pathOf(adapter));
  form2.Button2->click();
}

}  // namespace
}  // namespace tamrelo::ui
