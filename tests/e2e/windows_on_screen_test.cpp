// Every window of the program opens wholly on the screen it is on: run on the test's
// full-HD screen, and again on a laptop's 1366 × 768, a full-HD screen at 150 % and a
// netbook's 1024 × 600 (tests/e2e/CMakeLists.txt gives the platform those screens).
#include "program_fixture.h"

#include "ui/widgets/rate_picture.h"
#include "ui/windows/fuchsjagd.h"

#include <QScreen>

#include <algorithm>

namespace tamrelo::e2e {
namespace {

using WindowsOnScreenTest = ProgramTest;

// The frame, title bar and border included, lies within the screen's available area.
void expectWhollyOnScreen(const QWidget* window) {
  SCOPED_TRACE(window->objectName().toStdString());
  ASSERT_TRUE(window->isVisible());
  const QRect available = window->screen()->availableGeometry();
  const QRect frame = window->frameGeometry();
  EXPECT_TRUE(available.contains(frame))
      << "frame " << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height()
      << " on " << available.width() << 'x' << available.height();
}

TEST_F(WindowsOnScreenTest, EveryWindowOpensWhollyOnTheScreen) {
  const QRect available = form1()->screen()->availableGeometry();
  // The main window keeps its place wherever the screen holds it there.
  if (available.contains(QRect(QPoint(609, 267), form1()->frameGeometry().size()))) {
    EXPECT_EQ(form1()->pos(), QPoint(609, 267));
  }
  expectWhollyOnScreen(form1());

  form1()->Fuchsjagd1->trigger();
  ui::TForm4* hunt = program->Form4();
  ASSERT_NE(hunt, nullptr);
  expectWhollyOnScreen(hunt);
  // Beside the main window: at most the part of it that the screen leaves no room for is
  // covered.
  const QRect covered = hunt->frameGeometry().intersected(form1()->frameGeometry());
  const int roomRight = available.right() - form1()->frameGeometry().right();
  const int roomLeft = form1()->frameGeometry().left() - available.left();
  if (std::max(roomRight, roomLeft) >= hunt->frameGeometry().width()) {
    EXPECT_TRUE(covered.isEmpty());
  }
  // Its buttons and "Gang der Füchse" are on the screen with it.
  const QWidget* parts[] = {hunt->Button5, hunt->PaintBox2};
  for (const QWidget* part : parts) {
    EXPECT_TRUE(available.contains(QRect(part->mapToGlobal(QPoint()), part->size())))
        << part->objectName().toStdString();
  }

  form1()->Schnittstelle1->trigger();
  expectWhollyOnScreen(form2());
  form2()->Button2->click();
  form1()->RTCTest1->trigger();
  expectWhollyOnScreen(form3());
}

}  // namespace
}  // namespace tamrelo::e2e
