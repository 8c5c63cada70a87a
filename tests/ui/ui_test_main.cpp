/*
 * Runs the tests under one QApplication, made after the offscreen screen is set up, since it picks
 * its platform when constructed.
 */
#include "ui/look/title.h"

#include "tests/support/offscreen_screen.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Widget tests need no display.
  tamrelo::test::useFullHdOffscreenScreen();
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tamrelo::ui::applicationTitle());
  return RUN_ALL_TESTS();
}
