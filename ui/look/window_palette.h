#pragma once

#include <QColor>
#include <QPalette>

namespace tamrelo::ui {

// The least contrast at which text counts as readable (WCAG 2, level AA, normal text).
inline constexpr double kMinimumTextContrast = 4.5;

// WCAG 2 relative luminance of an sRGB colour: 0 for black, 1 for white. Alpha is left out.
double relativeLuminance(const QColor& colour);

// WCAG 2 contrast ratio of two colours, in either order: 1 for equal ones, 21 for black
// and white.
double contrastRatio(const QColor& a, const QColor& b);

// A complete light palette that owes nothing to the desktop's theme: black text, white
// fields, light grey buttons; the colours Qt's own light palette has.
QPalette lightReferencePalette();

// Whether each text colour the windows draw with (WindowText, ButtonText, Text), in the
// active and the inactive group, is darker than and reads at kMinimumTextContrast at
// least on both the window's `background` and what it is drawn on there (Button, Base).
bool darkTextReadsOn(const QPalette& palette, const QColor& background);

// What a window's background is.
enum class WindowBackground {
  White,
  Light,  // the palette's Light role: the colour of button highlights
};

// The palette the program's windows, which are light whatever the theme, are made from:
// `theme` where its dark text reads on every background they have, so that a light
// theme keeps its own colours; lightReferencePalette() where it does not (dark and
// high-contrast dark themes). Every role of every group is set, so that neither a
// palette the theme gives one kind of control nor a later change of the theme reaches
// into a widget that has it.
QPalette lightPalette(const QPalette& theme);

// The palette of one of the program's windows: lightPalette() with its Window colour,
// in every group, the window's background.
QPalette windowPalette(const QPalette& theme, WindowBackground background);

}  // namespace tamrelo::ui
