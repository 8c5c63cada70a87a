#include "error_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tamrelo::ui {
namespace {

class ErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setErrorBoxPresenter([this](const QString& text) { shown << text; });
  }
  void TearDown() override { setErrorBoxPresenter({}); }
  QStringList shown;
};

TEST(ErrorBoxFactoryTest, BuildsTheApplicationsStopBoxWithOneOkButton) {
  const auto box = makeErrorBox(nullptr, QStringLiteral("'x' ist kein gültiger Integerwert"));
  EXPECT_EQ(box->windowTitle(), "Tamrelo");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
  EXPECT_EQ(box->buttons().size(), 1);
  EXPECT_EQ(box->text(), QStringLiteral("'x' ist kein gültiger Integerwert."));
  EXPECT_FALSE(box->isVisible());
}

TEST_F(ErrorBoxTest, ShowsTheMessageOfAnErrorThatEscapesAHandler) {
  runHandler(nullptr, [] { throw HandlerError(QStringLiteral("'' ist kein gültiger Integerwert")); });
  runHandler(nullptr, [] { throw std::out_of_range("Index außerhalb"); });
  runHandler(nullptr, [] { throw HandlerError(QStringLiteral("Schon mit Punkt.")); });
  runHandler(nullptr, [] { throw 42; });
  EXPECT_EQ(shown, QStringList({QStringLiteral("'' ist kein gültiger Integerwert."),
                                QStringLiteral("Index außerhalb."), QStringLiteral("Schon mit Punkt."),
                                QStringLiteral("Unbekannter Fehler.")}));
}

TEST_F(ErrorBoxTest, HandlerThatSucceedsShowsNothing) {
  bool ran = false;
  runHandler(nullptr, [&ran] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
}  // namespace tamrelo::ui
