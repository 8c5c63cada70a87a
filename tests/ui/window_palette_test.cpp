/*
 * Checks the colour rules that keep the windows' text readable, each building on the one before:
 * the contrast of two colours, whether a palette's text reads as dark on light, the light
 * reference palette, and the palette a window gets from a theme. The last is judged by
 * darkTextReadsOn() again. Palettes are changed as copies, except in the one test that swaps the
 * application's own and puts it back.
 */
#include "ui/look/window_palette.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace tamrelo::ui {
namespace {

// The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so the order of the
// colours does not matter. White on black is 1.05 / 0.05 = 21; pure green has a luminance of
// 0.7152, which gives 0.7652 / 0.05 = 15.3.
TEST(ContrastRatioTest, FollowsTheRelativeLuminanceOfBothColours) {
  struct Case {
    const char* name;
    QColor a, b;
    double expected;
  };
  // The greys 0x76 and 0x77 lie on either side of 4.5, the least contrast WCAG asks of normal
  // text.
  const Case cases[] = {
      {"black on white", Qt::black, Qt::white, 21.0},
      {"either order", Qt::white, Qt::black, 21.0},
      {"a colour on itself", QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35), 1.0},
      {"the darkest grey that passes on white", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
      {"a grey just too light on white", QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
      {"white text on a dark theme's window", Qt::white, QColor(0x35, 0x35, 0x35), 12.27},
      {"green weighs most", QColor(0, 0xff, 0), Qt::black, 15.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.expected, 0.01);
  }
}

QPalette withColour(QPalette palette, QPalette::ColorGroup group, QPalette::ColorRole role,
                    const QColor& colour) {
  // The palette came by value, so calls can be nested and the caller's reference stays unchanged.
  palette.setColor(group, role, colour);
  return palette;
}

QPalette withColour(QPalette palette, QPalette::ColorRole role, const QColor& colour) {
  // Without a group, setColor() sets the role in all three groups.
  palette.setColor(role, colour);
  return palette;
}

TEST(DarkTextReadsOnTest, EveryTextColourOnTheBackgroundAndOnWhatItIsDrawnOn) {
  const QPalette reference = lightReferencePalette();
  // About 2.85 to 1 on white, too pale for text.
  const QColor grey(0x99, 0x99, 0x99);
  struct Case {
    const char* name;
    QPalette palette;
    QColor background;
    bool reads;
  };
  // Text has to read on the background and on the button or field it is drawn on. Contrast alone
  // is not enough: the grey on black fields has 4.62 against black and 4.54 against white and is
  // still refused, as it is lighter than its field. Inactive colours count, disabled ones do not.
  const Case cases[] = {
      {"the light reference on white", reference, Qt::white, true},
      {"a light theme's own grey background", reference, QColor(0xef, 0xef, 0xef), true},
      {"a high-contrast light theme", QPalette(Qt::white), Qt::white, true},
      {"a dark theme", QPalette(QColor(0x35, 0x35, 0x35)), Qt::white, false},
      {"a dark theme on its own light colour", QPalette(QColor(0x35, 0x35, 0x35)),
       QColor(0x50, 0x50, 0x50), false},
      {"a high-contrast dark theme", QPalette(Qt::black), Qt::white, false},
      {"captions too pale", withColour(reference, QPalette::WindowText, grey), Qt::white, false},
      {"button text too pale", withColour(reference, QPalette::ButtonText, grey), Qt::white,
       false},
      {"buttons dark, their text light",
       withColour(withColour(reference, QPalette::Button, Qt::black), QPalette::ButtonText,
                  Qt::white),
       Qt::white, false},
      {"fields dark, their text light",
       withColour(withColour(reference, QPalette::Base, Qt::black), QPalette::Text, Qt::white),
       Qt::white, false},
      {"grey text on black fields",
       withColour(withColour(reference, QPalette::Base, Qt::black), QPalette::Text,
                  QColor(0x76, 0x76, 0x76)),
       Qt::white, false},
      {"only the inactive window's captions pale",
       withColour(reference, QPalette::Inactive, QPalette::WindowText, grey), Qt::white, false},
      {"disabled text is not read", withColour(reference, QPalette::Disabled, QPalette::Text, grey),
       Qt::white, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(darkTextReadsOn(c.palette, c.background), c.reads);
  }
}

// Every role of every group is set: none is left to the theme, a dark one included.
TEST(LightReferencePaletteTest, OwesNothingToTheApplicationsPalette) {
  const QPalette start = QGuiApplication::palette();
  QGuiApplication::setPalette(QPalette(QColor(0x35, 0x35, 0x35)));
  const QPalette underDarkTheme = lightReferencePalette();
  // The application's palette is shared by the whole test program, so it is put back before
  // anything is compared.
  QGuiApplication::setPalette(start);
  const QPalette underStartTheme = lightReferencePalette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
      const auto role = static_cast<QPalette::ColorRole>(r);
      SCOPED_TRACE(testing::Message() << "group " << group << ", role " << r);
      // A role taken from the application would differ here wherever its two palettes do.
      EXPECT_EQ(underDarkTheme.color(group, role), underStartTheme.color(group, role));
    }
  }
}

TEST(WindowPaletteTest, KeepsALightThemeAndReplacesOneWhoseTextWouldNotRead) {
  const QPalette reference = lightReferencePalette();
  // The accent and the light colour mark the theme: finding them in the result shows that the
  // theme was kept. For the dark theme the reference's colours are expected in their place.
  const QColor themeAccent(0x35, 0x84, 0xe4);
  const QColor themeLight(0xfa, 0xfa, 0xf5);
  const QPalette lightTheme =
      withColour(withColour(reference, QPalette::Highlight, themeAccent), QPalette::Light,
                 themeLight);
  const QPalette darkTheme(QColor(0x35, 0x35, 0x35));
  struct Case {
    const char* name;
    QPalette theme;
    // White asks for a white window, Light for the Light colour of the palette in use, be it the
    // theme's or the reference's.
    WindowBackground background;
    QColor window, highlight;
  };
  const Case cases[] = {
      {"light theme, white window", lightTheme, WindowBackground::White, Qt::white, themeAccent},
      {"light theme, window in its light colour", lightTheme, WindowBackground::Light, themeLight,
       themeAccent},
      {"dark theme, white window", darkTheme, WindowBackground::White, Qt::white,
       reference.color(QPalette::Highlight)},
      {"dark theme, window in the reference's light colour", darkTheme, WindowBackground::Light,
       reference.color(QPalette::Light), reference.color(QPalette::Highlight)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPalette palette = windowPalette(c.theme, c.background);
    // The window's colour must be the same in every group, or it would change as the window loses
    // the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      EXPECT_EQ(palette.color(group, QPalette::Window), c.window);
    }
    EXPECT_EQ(palette.color(QPalette::Highlight), c.highlight);
    // Whatever the theme, the result must pass the check that the dark themes above fail.
    EXPECT_TRUE(darkTextReadsOn(palette, c.window));
  }
}

}  // namespace
}  // namespace tamrelo::ui
