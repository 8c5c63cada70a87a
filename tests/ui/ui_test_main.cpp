#include "ui/look/title.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Widget tests need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(tamrelo::ui::applicationTitle());
  return RUN_ALL_TESTS();
}
