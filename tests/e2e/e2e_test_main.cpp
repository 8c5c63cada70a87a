#include "app/startup.h"

#include "tests/support/offscreen_screen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // The whole program runs here, with no display.
  tamrelo::test::useFullHdOffscreenScreen();
  ::testing::InitGoogleTest(&argc, argv);
  // The hunt window's records go into a folder of the tests' own, never the user's; a
  // program that a test starts in order to kill it takes the folder it is given.
  QTemporaryDir data;
  if (!qEnvironmentVariableIsSet("TAMRELO_HUNT_CHILD_PORT")) {
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  }
  QApplication app(argc, argv);
  tamrelo::app::initialiseApplication();
  return RUN_ALL_TESTS();
}
