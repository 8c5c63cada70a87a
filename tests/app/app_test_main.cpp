#include <QCoreApplication>

#include <gtest/gtest.h>

// Starting a process and looking up translations need an application; no test here
// needs a window.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
