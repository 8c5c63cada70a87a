#include "program_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace tamrelo::e2e {
namespace {

using namespace std::chrono_literals;

// What exec() returns when the program did not end by itself.
constexpr int kDidNotEnd = 99;
constexpr auto kEndTimeout = 10s;

enum class Open { ClockTestWindow, ClockTestWindowPolling, PortDialog };

struct EndCase {
  const char* name;
  Open open;    // what is open besides the main window
  bool byEnde;  // "Datei" -> "Ende" instead of the caption's close button
};

// Names the row in failures instead of dumping its bytes.
void PrintTo(const EndCase& row, std::ostream* os) { *os << row.name; }

class ProgramEndTest : public ProgramTest, public ::testing::WithParamInterface<EndCase> {};

// The message loop runs as in the program; closing the main window must end it even
// though another top-level window is still visible.
TEST_P(ProgramEndTest, ClosingTheMainWindowEndsTheProgram) {
  switch (GetParam().open) {
    case Open::ClockTestWindow:
      form1()->RTCTest1->trigger();
      break;
    case Open::ClockTestWindowPolling:
      form1()->RTCTest1->trigger();
      form3()->Button2->click();
      break;
    case Open::PortDialog:
      form1()->Schnittstelle1->trigger();
      break;
  }
  ASSERT_TRUE(form2()->isVisible() || form3()->isVisible());
  const bool byEnde = GetParam().byEnde;
  QTimer::singleShot(0, form1(), [this, byEnde] {
    if (byEnde) {
      form1()->Ende1->trigger();
    } else {
      form1()->close();
    }
  });
  QTimer safety;  // a local object: it cannot fire into a later test
  safety.setSingleShot(true);
  QObject::connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(kDidNotEnd); });
  safety.start(kEndTimeout);

  EXPECT_EQ(QApplication::exec(), 0) << "the message loop went on after the main window closed";
  EXPECT_FALSE(form1()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ProgramEndTest,
    ::testing::Values(
        EndCase{"CloseButtonWithTheClockTestWindowOpen", Open::ClockTestWindow, false},
        EndCase{"EndeWithTheClockTestWindowPolling", Open::ClockTestWindowPolling, true},
        EndCase{"CloseButtonWithThePortDialogOpen", Open::PortDialog, false}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo::e2e
