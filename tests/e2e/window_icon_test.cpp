#include "program_fixture.h"
#include "app/app_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

namespace tamrelo::e2e {
namespace {

using WindowIconTest = ProgramTest;

// Start-up gives every window of the program the fox, in each size the resources
// hold, decoded from real PNGs of exactly that size and not blank.
TEST_F(WindowIconTest, EveryWindowShowsTheFoxInEachCarriedSize) {
  const QList<int> sizes = app::windowIconSizesPx();
  ASSERT_FALSE(sizes.isEmpty());
  const std::pair<const char*, QWidget*> windows[] = {
      {"Form1", form1()}, {"Form2", form2()}, {"Form3", form3()}};
  for (const auto& [name, window] : windows) {
    SCOPED_TRACE(name);
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    QList<int> offered;
    for (const QSize& s : icon.availableSizes()) offered << s.width();
    EXPECT_EQ(offered, sizes);
    for (const int size : sizes) {
      SCOPED_TRACE(size);
      const QImage image = icon.pixmap(QSize(size, size)).toImage();
      ASSERT_EQ(image.size(), QSize(size, size));
      // The tile's dark blue border at the left edge, half-way down.
      const QColor edge = image.pixelColor(0, size / 2);
      EXPECT_GT(edge.alpha(), 0);
      EXPECT_GT(edge.blue(), edge.red());
      // The centre is neither transparent nor a single flat colour across the row.
      bool varies = false;
      for (int x = 1; x < size; ++x) varies |= image.pixel(x, size / 2) != image.pixel(1, size / 2);
      EXPECT_TRUE(varies);
    }
  }
}

// On a scaled screen each size a title bar, a task bar or a window switcher asks for
// comes with the ratio's pixels, made from a PNG at least that large. Qt never enlarges
// an icon's pixmap: where the program carried no larger PNG it would hand out fewer
// pixels, and the window system would enlarge them, blurred.
TEST_F(WindowIconTest, HasEveryWindowSizeWithTheRatiosPixelsOnScaledScreens) {
  const QIcon icon = form1()->windowIcon();
  const int windowSizesPx[] = {16, 24, 32, 48, 64};
  for (const qreal ratio : {1.25, 1.5, 2.0}) {
    for (const int size : windowSizesPx) {
      SCOPED_TRACE(testing::Message() << size << " px at " << ratio);
      const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio);
      EXPECT_EQ(pixmap.size(), QSize(size, size) * ratio);
      EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    }
  }
}

TEST_F(WindowIconTest, NamesItsDesktopEntry) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(TAMRELO_APP_ID));
}

}  // namespace
}  // namespace tamrelo::e2e
