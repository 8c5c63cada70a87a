/*
 * Checks how an error that escapes a handler reaches the user. runHandler calls the function it is
 * given, turns what it throws into one text and hands that to the presenter, which the fixture
 * replaces with a list, so that no box has to be opened and closed. makeErrorBox builds the real
 * box and is tested apart from that, without showing it.
 */
#include "ui/widgets/error_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tamrelo::ui {
namespace {

class ErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds this fixture's address, so TearDown must take it out again: left in place,
    // a later error would write to a list that is gone.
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

// A message may carry bytes from the line; markup in it is shown, never applied.
TEST(ErrorBoxFactoryTest, ShowsTheMessageAsPlainTextExactlyAsGiven) {
  for (const QString& message :
       {QStringLiteral("'<b>12</b>' ist kein gültiger Integerwert"),
        QStringLiteral("'<img src=\"x.png\">' ist kein gültiger Integerwert"),
        QStringLiteral("'&lt;&amp;' ist kein gültiger Integerwert"),
        QStringLiteral("'<a href=\"x\">x</a>' ist kein gültiger Integerwert")}) {
    SCOPED_TRACE(message.toStdString());
    const auto box = makeErrorBox(nullptr, message);
    EXPECT_EQ(box->text(), message + QLatin1Char('.'));
    // The box's text() gives back what was set, so the label that draws it is asked for its format
    // too. It is found by the object name Qt itself gives it.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), message + QLatin1Char('.'));
  }
}

TEST_F(ErrorBoxTest, ShowsTheMessageOfAnErrorThatEscapesAHandler) {
  runHandler(nullptr, [] { throw HandlerError(QStringLiteral("'' ist kein gültiger Integerwert")); });
  runHandler(nullptr, [] { throw std::out_of_range("Index außerhalb"); });
  // A message that already ends in a full stop gets no second one.
  runHandler(nullptr, [] { throw HandlerError(QStringLiteral("Schon mit Punkt.")); });
  // An int carries no message, so a fixed text stands in for it.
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
