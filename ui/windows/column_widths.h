#pragma once

#include <vector>

class QTableView;

namespace tamrelo::ui {

// How the hunt's table shares its width among its columns, in the window and on paper.

// The widths of a table's columns on a line `width` wide: each column as wide as its
// widest title or cell on one line (`natural`), the column `stretch` gets what is left.
// When that is too little, each column gives up its room beyond `least` (the narrowest
// it reads well at: its widest word, where its text wraps) in proportion to that room, so
// that the columns whose text can wrap take the narrowing; narrower still, every column is
// narrowed in proportion to its natural width. The widths add up to `width`.
std::vector<double> fitColumnWidths(const std::vector<double>& natural,
                                    const std::vector<double>& least, double width,
                                    std::size_t stretch);

// The same widths in whole pixels that add up to the rounded total, each column's edge
// where the exact edge rounds to: a column is never a pixel short of its words for the
// rounding of the columns before it.
std::vector<int> wholePixelWidths(const std::vector<double>& widths);

// Lays out `view`'s columns so: each as wide as its title and widest cell, `stretch` the
// rest, together exactly as wide as the view's viewport, so that no column runs out of
// sight behind a scroll bar. Where they do not fit, `stretch` is narrowed first (its text
// cut short), down to a quarter of the viewport.
void fitTableColumns(QTableView& view, int stretch);

}  // namespace tamrelo::ui
