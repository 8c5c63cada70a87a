// Where the windows open, on made-up screens: their available areas in logical pixels,
// a 40-pixel taskbar at the bottom unless a case says otherwise.
#include "ui/look/window_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tamrelo {
namespace {

const QRect k1366x768(0, 0, 1366, 728);
const QRect k1920x1080(0, 0, 1920, 1040);
// 1920 × 1080 at 150 %: 1280 × 720 logical pixels, a taskbar of 48 pixels is 32.
const QRect k1920x1080At150(0, 0, 1280, 688);
const QRect k1024x600(0, 0, 1024, 560);
// A taskbar along the top of a screen to the left of the main screen.
const QRect kLeftScreenTaskbarOnTop(-1366, 40, 1366, 728);

// The frames of the main window, the port dialog and the clock test window at their
// described places, with a title bar and border of a Windows 10 window at 100 %.
const QRect kMainWindow(609, 267, 596, 329);
const QRect kPortDialog(337, 206, 164, 163);
const QRect kClockTest(527, 271, 257, 137);

struct KeptCase {
  const char* name;
  QRect frame;
  QRect available;
  QPoint placed;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptInsideTest : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptInsideTest, MovesJustEnoughToBeWhole) {
  const KeptCase& c = GetParam();
  const QRect placed = ui::keptInside(c.frame, c.available);
  EXPECT_EQ(placed, QRect(c.placed, c.frame.size()));
  if (c.frame.width() <= c.available.width() && c.frame.height() <= c.available.height()) {
    EXPECT_TRUE(c.available.contains(placed)) << "wholly inside";
  }
}

const KeptCase kKeptCases[] = {
    {"MainOnFullHd", kMainWindow, k1920x1080, {609, 267}},
    {"MainOn1366", kMainWindow, k1366x768, {609, 267}},
    {"MainOnFullHdAt150", kMainWindow, k1920x1080At150, {609, 267}},
    {"MainOnANetbook", kMainWindow, k1024x600, {428, 231}},
    {"PortDialogOnANetbook", kPortDialog, k1024x600, {337, 206}},
    {"ClockTestOnANetbook", kClockTest, k1024x600, {527, 271}},
    {"BelowTheTaskbarOnTop", QRect(-700, 20, 300, 200), kLeftScreenTaskbarOnTop, {-700, 40}},
    {"OffTheLeftEdge", QRect(-1500, 100, 300, 200), kLeftScreenTaskbarOnTop, {-1366, 100}},
    // A window larger than the screen: its title bar stays within reach.
    {"LargerThanTheArea", QRect(100, 100, 1200, 700), k1024x600, {0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Screens, KeptInsideTest, ::testing::ValuesIn(kKeptCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct BesideCase {
  const char* name;
  QSize size;
  QRect opener;
  QRect available;
  QRect placed;
};

void PrintTo(const BesideCase& c, std::ostream* os) { *os << c.name; }

class BesideOpenerTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(BesideOpenerTest, OpensBesideItsOpenerWhollyOnTheScreen) {
  const BesideCase& c = GetParam();
  const QRect placed = ui::besideOpener(c.size, c.opener, c.available);
  EXPECT_EQ(placed, c.placed);
  EXPECT_TRUE(c.available.contains(placed)) << "wholly inside";
}

// The hunt window's frame at its first size.
const QSize kHuntWindow(746, 640);

const BesideCase kBesideCases[] = {
    // Where no side has the room, the side where it covers least of the main window.
    {"HuntWindowOnFullHd", kHuntWindow, kMainWindow, k1920x1080, {1174, 267, 746, 640}},
    // Its buttons above the taskbar, "Gang der Füchse" on the screen.
    {"HuntWindowOn1366", kHuntWindow, kMainWindow, k1366x768, {0, 88, 746, 640}},
    {"HuntWindowOnFullHdAt150", kHuntWindow, kMainWindow, k1920x1080At150, {0, 48, 746, 640}},
    // Taller than the area: as tall as the area.
    {"HuntWindowOnANetbook", kHuntWindow, QRect(428, 231, 596, 329), k1024x600,
     {0, 0, 746, 560}},
    {"RightWhereThereIsRoom", {400, 300}, {100, 100, 300, 200}, k1920x1080, {400, 100, 400, 300}},
    {"LeftWhereOnlyItHasRoom", {400, 300}, {1300, 100, 500, 300}, k1920x1080,
     {900, 100, 400, 300}},
    {"BelowAWideOpener", {400, 300}, {0, 0, 1920, 300}, k1920x1080, {0, 300, 400, 300}},
    {"AboveAWideOpenerAtTheBottom", {400, 300}, {0, 700, 1920, 300}, k1920x1080,
     {0, 400, 400, 300}},
    // Level with the opener's top, moved up just enough to be whole.
    {"RightAndUpToBeWhole", {400, 300}, {100, 900, 300, 100}, k1920x1080, {400, 740, 400, 300}},
    {"OnAScreenToTheLeft", {400, 300}, {-1300, 100, 300, 200}, kLeftScreenTaskbarOnTop,
     {-1000, 100, 400, 300}},
};

INSTANTIATE_TEST_SUITE_P(Screens, BesideOpenerTest, ::testing::ValuesIn(kBesideCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace tamrelo
