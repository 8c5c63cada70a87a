#include "app/startup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // The whole program runs here, with no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  tamrelo::app::initialiseApplication();
  return RUN_ALL_TESTS();
}
