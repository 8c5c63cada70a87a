#pragma once

#include <span>

namespace tamrelo::ui {

// How far a caption must be narrowed to show its whole text, worked out when the
// program is built (tamrelo_caption_bake), for the window font of the build machine.
struct BuiltStretch {
  int fontPx;
  int widthPx;
  const char16_t* text;
  int stretch;  // percent; 100 leaves the face as it is
};

// What the stretches were worked out with: the window font's family, and the advance of
// kFontProbeText in the window font at kFontProbePx, in 1/64 px. Where either differs at
// start-up, the fonts are not the build's and the captions are measured again.
struct BuiltFontProbe {
  const char16_t* family;
  int advance64;
};

inline constexpr char16_t kFontProbeText[] = u"Fuchsjagd-Sender 0123456789: Zeit, Tag, Sek";
inline constexpr int kFontProbePx = 11;

// The stretches this build carries (caption_stretches_built.cpp); none where the build
// could not run the tool (caption_stretches_runtime.cpp).
std::span<const BuiltStretch> builtStretches();
BuiltFontProbe builtFontProbe();

}  // namespace tamrelo::ui
