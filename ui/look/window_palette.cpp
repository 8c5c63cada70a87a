/*
 * Decides whether a desktop theme's palette suits windows that stay light, and supplies fixed
 * colours where it does not. windowPalette() starts from lightPalette(), which puts the theme
 * through darkTextReadsOn() for both window backgrounds; that check rests on the luminance and
 * contrast functions. One failing text colour drops the whole theme for the reference table, so
 * the two are not mixed role by role.
 */
#include "window_palette.h"

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tamrelo::ui {

namespace {

// One sRGB channel, 0 to 255, as linear light.
double linearChannel(int value) {
  // Values up to 10 (10/255 is about 0.039) take the straight part near black, those from 11 the
  // power curve.
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

constexpr QPalette::ColorGroup kReadGroups[] = {QPalette::Active, QPalette::Inactive};

struct ReferenceColour {
  QPalette::ColorRole role;
  QRgb enabled;   // active and inactive
  QRgb disabled;
};

constexpr ReferenceColour kReferenceColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};

// The reference colours of `role`. Roles that newer Qt versions add (Accent, which Qt
// itself derives from Highlight) take Highlight's, so that no role keeps a theme's.
const ReferenceColour& referenceColour(QPalette::ColorRole role) {
  const auto* found = std::find_if(std::begin(kReferenceColours), std::end(kReferenceColours),
                                   [role](const ReferenceColour& c) { return c.role == role; });
  // The fallback calls itself once at most, because Highlight has a row in the table; without that
  // row it would not end.
  return found != std::end(kReferenceColours) ? *found : referenceColour(QPalette::Highlight);
}

QColor backgroundOf(const QPalette& palette, WindowBackground background) {
  return background == WindowBackground::White ? QColor(Qt::white)
                                               : palette.color(QPalette::Light);
}

}  // namespace

double relativeLuminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
         0.0722 * linearChannel(rgb.blue());
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette lightReferencePalette() {
  QPalette palette;
  for (int r = 0; r < QPalette::NColorRoles; ++r) {
    const auto role = static_cast<QPalette::ColorRole>(r);
    const ReferenceColour& c = referenceColour(role);
    for (const QPalette::ColorGroup group : kReadGroups) {
      // fromRgba() keeps the alpha, so PlaceholderText (0x80000000) stays half transparent; the
      // QColor(QRgb) constructor would make it opaque.
      palette.setColor(group, role, QColor::fromRgba(c.enabled));
    }
    palette.setColor(QPalette::Disabled, role, QColor::fromRgba(c.disabled));
  }
  return palette;
}

bool darkTextReadsOn(const QPalette& palette, const QColor& background) {
  // Each text colour on what it is drawn on, and on the window's background as well, so
  // that a field or a button is never dark inside a light window. Text lighter than the
  // background may read, but the window would no longer look as it does.
  struct TextOn {
    QPalette::ColorRole text;
    QPalette::ColorRole backdrop;
  };
  constexpr TextOn kTexts[] = {{QPalette::WindowText, QPalette::Window},
                               {QPalette::ButtonText, QPalette::Button},
                               {QPalette::Text, QPalette::Base}};
  // The disabled group is not examined, so pale disabled text does not cost a theme its colours.
  for (const QPalette::ColorGroup g : kReadGroups) {
    for (const TextOn& t : kTexts) {
      const QColor text = palette.color(g, t.text);
      // WindowText is checked against the background passed in, not the palette's own Window
      // colour, since windowPalette() replaces that colour.
      const QColor backdrop =
          t.backdrop == QPalette::Window ? background : palette.color(g, t.backdrop);
      for (const QColor& behind : {background, backdrop}) {
        // The ratio is the same in either order, so white on black would pass it; the luminance
        // comparison is what rejects light text. On white, grey 0x76 text reaches about 4.54 and
        // passes, grey 0x77 about 4.48 and fails.
        if (relativeLuminance(text) >= relativeLuminance(behind) ||
            contrastRatio(text, behind) < kMinimumTextContrast) {
          return false;
        }
      }
    }
  }
  return true;
}

QPalette lightPalette(const QPalette& theme) {
  // Both backgrounds are tested whichever window asks, so that all windows reach the same decision
  // for a theme.
  const bool keep = darkTextReadsOn(theme, Qt::white) &&
                    darkTextReadsOn(theme, backgroundOf(theme, WindowBackground::Light));
  QPalette palette = keep ? theme : lightReferencePalette();
  // A full mask marks each colour as set explicitly. Where bits are missing, Qt takes those roles
  // from the parent's or the application's palette when it resolves a widget's.
  palette.setResolveMask(~QPalette::ResolveMask{0});
  return palette;
}

QPalette windowPalette(const QPalette& theme, WindowBackground background) {
  QPalette palette = lightPalette(theme);
  // Light is read from the palette chosen, not from the theme: after a rejected dark theme it is
  // the reference white.
  palette.setColor(QPalette::Window, backgroundOf(palette, background));
  return palette;
}

}  // namespace tamrelo::ui
