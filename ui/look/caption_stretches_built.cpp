#include "caption_stretches.h"

#include <cstddef>

namespace tamrelo::ui {

namespace detail {
// Written at build time by tamrelo_caption_bake from the captions in captions.h.
extern const BuiltStretch kBuiltStretches[];
extern const int kBuiltStretchCount;
extern const BuiltFontProbe kBuiltFontProbe;
}  // namespace detail

std::span<const BuiltStretch> builtStretches() {
  return {detail::kBuiltStretches, static_cast<std::size_t>(detail::kBuiltStretchCount)};
}

BuiltFontProbe builtFontProbe() { return detail::kBuiltFontProbe; }

}  // namespace tamrelo::ui
