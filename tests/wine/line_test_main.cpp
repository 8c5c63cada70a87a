#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  // The hunt's records go into Qt's folder for tests, never the user's, and each run
  // begins without any, so that the hunt window starts a hunt of its own.
  QStandardPaths::setTestModeEnabled(true);
  QApplication app(argc, argv);
  tamrelo::app::initialiseApplication();
  QDir(tamrelo::app::huntRecordFolder()).removeRecursively();
  return RUN_ALL_TESTS();
}
