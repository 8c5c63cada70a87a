#pragma once

#include <cstdint>
#include <span>

namespace tamrelo::app {

// One size of the window icon, decoded when the program was built: premultiplied
// 0xAARRGGBB words, `sizePx` rows of `sizePx`.
struct BuiltIcon {
  int sizePx;
  const std::uint32_t* pixels;
};

std::span<const BuiltIcon> builtIcons();

}  // namespace tamrelo::app
