/*
 * Lays pieces out from top to bottom in one pass, carrying the current page and the height used on
 * it, and moves to a new page whenever a group or a single piece no longer fits.
 */
#include "page_flow.h"

namespace tamrelo::ui {

std::vector<FlowPlace> placeOnPages(const std::vector<FlowBlock>& blocks, double pageHeight) {
  std::vector<FlowPlace> places;
  int page = 0;
  double y = 0;
  const auto spaceAt = [](const FlowBlock& block, double top) {
    return top > 0 ? block.spaceBefore : 0.0;
  };
  std::size_t first = 0;
  while (first < blocks.size()) {
    // The pieces that stay together from here.
    std::size_t last = first;
    while (last + 1 < blocks.size() && blocks[last].keepWithNext) ++last;
    double together = 0;
    for (std::size_t i = first; i <= last; ++i) {
      together += blocks[i].height + (i == first ? 0.0 : blocks[i].spaceBefore);
    }
    // With a page of 100 and 80 used, a heading of 10 after a space of 5 and a kept row of 15
    // would reach 110; together they need 25, so both move on.
    if (y > 0 && y + spaceAt(blocks[first], y) + together > pageHeight && together <= pageHeight) {
      ++page;
      y = 0;
    }
    for (std::size_t i = first; i <= last; ++i) {
      double space = spaceAt(blocks[i], y);
      if (y > 0 && y + space + blocks[i].height > pageHeight) {
        ++page;
        y = 0;
        space = 0;
      }
      places.push_back({page, y + space});
      y += space + blocks[i].height;
    }
    first = last + 1;
  }
  return places;
}

}  // namespace tamrelo::ui
