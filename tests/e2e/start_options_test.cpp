#include "program_fixture.h"

#include "link/port_list.h"

namespace tamrelo::e2e {
namespace {

// "tamrelo --port NAME": the program starts on NAME instead of COM1.
class PortFromCommandLineTest : public ProgramTest {
 protected:
  app::StartOptions startOptions() override {
    app::StartOptions options;
    if (line.ok()) options.portName = QString::fromStdString(line.slavePath());
    return options;
  }

  LineEnd line;  // made before SetUp() starts the program
};

TEST_F(PortFromCommandLineTest, FirstOpenGoesToTheNameAndTheDialogShowsIt) {
  ASSERT_TRUE(line.ok()) << line.error();
  const QString name = QString::fromStdString(line.slavePath());
  link::TSerialPortNG* port = program->Session()->SerialPortNG1;
  // Open at once, and opened once: the start did not try COM1 first and move on.
  EXPECT_TRUE(portOpen());
  EXPECT_EQ(port->OpenCount(), 1u);
  EXPECT_EQ(port->CommPort(), name);

  form1()->Button3->click();  // "Zeit holen"
  EXPECT_EQ(line.read(1), "A");

  // The dialog shows the name although its list does not offer it.
  form2()->setPortSource([] { return std::vector<link::PortInfo>{}; });
  form1()->Schnittstelle1->trigger();
  EXPECT_EQ(form2()->ComboBox1->findData(name), -1);
  EXPECT_EQ(form2()->ComboBox1->currentText(), name);
  form2()->Button2->click();  // "Abbrechen"
  EXPECT_TRUE(portOpen());
  EXPECT_EQ(port->CommPort(), name);
}

}  // namespace
}  // namespace tamrelo::e2e
