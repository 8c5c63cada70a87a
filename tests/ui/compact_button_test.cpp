// The main window's and the clock test's buttons are 17 pixels high for an 11-pixel
// face: their captions must show whole, in the Windows style too, whose margins leave a
// line of the face less room than it needs.
#include "ui/look/window_font.h"
#include "ui/widgets/controls.h"

#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace tamrelo::ui {
namespace {

// The rows in which `a` and `b` differ: where the one has ink the other lacks.
int differingRows(const QImage& a, const QImage& b) {
  int first = -1;
  int last = -1;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST(CompactButtonTest, TheCaptionShowsWholeInTheButtonsHeight) {
  // Every style this Qt has: on Windows "windowsvista" too, whose margins are the widest.
  for (const QString& styleName : QStyleFactory::keys()) {
    SCOPED_TRACE(styleName.toStdString());
    const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    ASSERT_NE(style, nullptr);
    QWidget window;
    window.setFont(windowFont(11));
    QPushButton* button = makeButton(&window, "Button2", QString(), {0, 0, 73, 17});
    button->setStyle(style.get());
    const QImage empty = button->grab().toImage();
    // "Ü" reaches highest and "g" lowest: their dots and its descender are the first to go.
    button->setText(QStringLiteral("Übertragen"));
    const QImage written = button->grab().toImage();
    const int inkRows = QFontMetrics(button->font()).tightBoundingRect(button->text()).height();
    EXPECT_GE(differingRows(empty, written), inkRows);
  }
}

}  // namespace
}  // namespace tamrelo::ui
