// Which page each piece of the record goes on, and where on it.
#include "ui/windows/page_flow.h"

#include <gtest/gtest.h>

namespace tamrelo::ui {
namespace {

// A block is the space before it, its height and whether it is kept with the next; a place is a
// page, counted from 0, and the distance from its top. In the second case the first space is
// dropped and the tops are 0, 10 + 5 = 15 and 25 + 5 = 30.
TEST(PageFlow, PiecesFillAPageThenTheNextKeptOnesTogether) {
  const struct {
    const char* name;
    std::vector<FlowBlock> blocks;
    std::vector<FlowPlace> places;
  } cases[] = {
      {"nothing", {}, {}},
      {"one under the other, with the space between",
       {{5, 10}, {5, 10}, {5, 10}},
       {{0, 0}, {0, 15}, {0, 30}}},
      {"the next page when one does not fit", {{0, 40}, {0, 40}, {0, 40}},
       {{0, 0}, {0, 40}, {1, 0}}},
      {"no space at the top of a page", {{0, 40}, {0, 40}, {10, 40}}, {{0, 0}, {0, 40}, {1, 0}}},
      {"just fits", {{0, 40}, {10, 50}}, {{0, 0}, {0, 50}}},
      {"a line kept with the closing line goes along with it",
       {{0, 40}, {0, 40, true}, {10, 15}},
       {{0, 0}, {1, 0}, {1, 50}}},
      {"a heading, its table and the line under it",
       {{0, 70}, {0, 10, true}, {0, 10, true}, {0, 10, true}, {0, 10}, {0, 10}},
       {{0, 0}, {1, 0}, {1, 10}, {1, 20}, {1, 30}, {1, 40}}},
      {"kept together but taller than a page: broken where it must",
       {{0, 20}, {0, 60, true}, {0, 60}},
       {{0, 0}, {0, 20}, {1, 0}}},
      {"taller than a page: a page of its own", {{0, 20}, {0, 150}, {0, 20}},
       {{0, 0}, {1, 0}, {2, 0}}},
      {"the last kept with none after it", {{0, 40}, {0, 40, true}}, {{0, 0}, {0, 40}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Pages are 100 high. In the closing line's case 40 + 40 + 10 + 15 = 105 is too much, so the
    // kept line moves along.
    EXPECT_EQ(placeOnPages(c.blocks, 100), c.places);
  }
}

}  // namespace
}  // namespace tamrelo::ui
