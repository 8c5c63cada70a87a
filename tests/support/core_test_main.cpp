#include <QCoreApplication>

#include <gtest/gtest.h>

// The session, the search and the hunt work through the Qt event loop, with no window
// and no display.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
