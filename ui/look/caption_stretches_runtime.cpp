// A build that cannot run tools it builds (a cross build) carries no stretches: each
// caption is measured when its window is created.
#include "caption_stretches.h"

namespace tamrelo::ui {

std::span<const BuiltStretch> builtStretches() { return {}; }
BuiltFontProbe builtFontProbe() { return {u"", 0}; }

}  // namespace tamrelo::ui
