#include "program_fixture.h"

#include "link/port_list.h"
#include "tests/support/held_device.h"
#include "ui/texts/connection_line_text.h"

#include <chrono>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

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


// "tamrelo --port auto": before the main window opens a port, every offered port is
// asked; the first where a fox answers is opened, the fallback when none does (COM1 in
// the program; here a port of the test's own, so that no device of the machine opens).
struct AutoCase {
  const char* name;
  bool withFox;
};

void PrintTo(const AutoCase& row, std::ostream* os) { *os << row.name; }

class PortAutoTest : public ProgramTest, public ::testing::WithParamInterface<AutoCase> {
 protected:
  void SetUp() override {
    const auto began = std::chrono::steady_clock::now();
    ProgramTest::SetUp();
    startTook = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - began);
    std::cout << "the start with --port auto over " << offered.size() << " ports took "
              << startTook.count() << " ms\n";
  }

  app::StartOptions startOptions() override {
    // Only these ports are offered, so that the search reaches none of the machine's own.
    if (silent.ok()) offered.push_back({pathOf(silent), {}, {}});
    if (GetParam().withFox && sim.start()) offered.push_back({sim.portPath(), {}, {}});
    if (held.ok()) offered.push_back({pathOf(held), {}, {}});
    app::StartOptions options;
    options.findPort = true;
    options.offer.fixedNames = {};
    options.offer.systemPorts = [ports = offered] { return ports; };
    if (fallback.ok()) options.fallbackPortName = pathOf(fallback);
    return options;
  }

  static QString pathOf(const LineEnd& line) { return QString::fromStdString(line.slavePath()); }
  QString connectionLine() const {
    return ui::connectionLineText(program->Session()->line()).whole();
  }

  // Made before SetUp() starts the program.
  LineEnd silent;
  LineEnd held;
  LineEnd fallback;  // not offered: opened only when no fox answers
  test::HeldByAnotherProgram holder{pathOf(held)};
  SimProcess sim;
  std::vector<link::PortInfo> offered;
  std::chrono::milliseconds startTook{};
};

TEST_P(PortAutoTest, OpensTheFirstPortWhereAFoxAnswersElseTheFallback) {
  ASSERT_TRUE(silent.ok() && held.ok() && fallback.ok());
  ASSERT_TRUE(holder.ok()) << "flock did not take the device";
  if (GetParam().withFox) {
    ASSERT_FALSE(sim.portPath().isEmpty()) << sim.error().toStdString();
  }
  // The search promises 2 s; a loaded machine gets room.
  EXPECT_LT(startTook, 10s);

  // The silent port was asked once and let go; nothing was sent to the held one.
  EXPECT_EQ(silent.read(1), "A");
  EXPECT_TRUE(waitUntil([&] { return silent.slaveClosed(); }));
  link::TSerialPortNG* port = program->Session()->SerialPortNG1;
  if (GetParam().withFox) {
    EXPECT_EQ(port->CommPort(), sim.portPath());
    EXPECT_TRUE(portOpen());
    EXPECT_EQ(port->OpenCount(), 1u) << "the start tried another port first";
    EXPECT_EQ(connectionLine(), sim.portPath() + QStringLiteral(" offen"));
    // The port opened is the session's own: its queries reach the fox.
    form1()->Button3->click();  // "Zeit holen"
    EXPECT_TRUE(waitUntil([&] { return connectionLine().contains(QStringLiteral("Antwort")); }))
        << connectionLine().toStdString();
    EXPECT_TRUE(fallback.slaveClosed()) << "the fallback opened although a fox answered";
  } else {
    EXPECT_EQ(port->CommPort(), pathOf(fallback));
    EXPECT_TRUE(portOpen());
    EXPECT_EQ(port->OpenCount(), 1u) << "the start tried another port first";
    EXPECT_EQ(connectionLine(),
              QStringLiteral("Kein Fuchs gefunden – ") + pathOf(fallback) + QStringLiteral(" offen"));
  }
  EXPECT_EQ(silent.readFor(300ms), "") << "sent to a port outside the search";
  EXPECT_EQ(fallback.readFor(300ms), "") << "the search asked the fallback";
}

INSTANTIATE_TEST_SUITE_P(Cases, PortAutoTest,
                         ::testing::Values(AutoCase{"FoxAmongSilentAndHeld", true},
                                           AutoCase{"NoFox", false}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::e2e
