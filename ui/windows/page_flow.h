#pragma once

#include <vector>

namespace tamrelo::ui {

// How the record's pieces (lines, the table's rows, the pictures) fall onto pages.

// One piece in the order it is printed: the space above it (left out at the top of a
// page), its height, and whether it stays on one page with the piece after it (a heading
// with what it heads, the last line before the closing one with that).
struct FlowBlock {
  double spaceBefore = 0;
  double height = 0;
  bool keepWithNext = false;
};

// Where a piece goes: its page (from 0) and its top on it.
struct FlowPlace {
  int page = 0;
  double top = 0;
  bool operator==(const FlowPlace&) const = default;
};

// Each piece in turn below the one before, on the next page when it does not fit what is
// left of this one. Pieces kept together go to the next page as a whole when they do not
// fit here but do on a page of their own; taller than a page, they break where they must.
// A piece taller than a page stands at the top of one of its own and runs over its foot.
std::vector<FlowPlace> placeOnPages(const std::vector<FlowBlock>& blocks, double pageHeight);

}  // namespace tamrelo::ui
