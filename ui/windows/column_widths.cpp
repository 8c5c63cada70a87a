/*
 * Shares a table's width among its columns in two stages: first in fractions, then in whole
 * pixels. Spare width goes to one chosen column; missing width is taken from what columns have
 * above their least, and only if that is not enough do all shrink alike.
 */
#include "column_widths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace tamrelo::ui {

std::vector<double> fitColumnWidths(const std::vector<double>& natural,
                                    const std::vector<double>& least, double width,
                                    std::size_t stretch) {
  std::vector<double> widths = natural;
  // Input that doesn't match up gets the natural widths back unchanged.
  if (widths.empty() || stretch >= widths.size() || least.size() != natural.size()) return widths;
  const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
  if (total <= width) {
    widths.at(stretch) += width - total;
    return widths;
  }
  double room = 0;
  for (std::size_t c = 0; c < natural.size(); ++c) {
    room += std::max(0.0, natural[c] - std::min(least[c], natural[c]));
  }
  const double missing = total - width;
  if (room >= missing && room > 0) {
    for (std::size_t c = 0; c < natural.size(); ++c) {
      // Each column gives in proportion to its room. Natural 100 and 200, least 100 and 50, width
      // 240: 60 are missing, the room is 150, so the first keeps 100 and the second falls to 140.
      widths[c] -= std::max(0.0, natural[c] - std::min(least[c], natural[c])) * missing / room;
    }
    return widths;
  }
  // Here columns go below their least, but their sum still meets the width.
  for (double& w : widths) w *= width / total;
  return widths;
}

std::vector<int> wholePixelWidths(const std::vector<double>& widths) {
  std::vector<int> whole;
  double edge = 0;
  long placed = 0;
  for (const double w : widths) {
    edge += w;
    // Rounds the running edge, not each width, so errors don't add up: three columns of 33.33
    // become 33, 34 and 33, together 100.
    const long next = std::lround(edge);
    whole.push_back(static_cast<int>(std::max(0L, next - placed)));
    placed = std::max(placed, next);
  }
  return whole;
}

void fitTableColumns(QTableView& view, int stretch) {
  QHeaderView& header = *view.horizontalHeader();
  const int columns = header.count();
  if (columns == 0 || stretch < 0 || stretch >= columns) return;
  // QTableView keeps its measure of a column's cells protected; the item view's is public.
  const QAbstractItemView& cells = view;
  const double width = view.viewport()->width();
  std::vector<double> natural;
  for (int c = 0; c < columns; ++c) {
    natural.push_back(std::max(cells.sizeHintForColumn(c), header.sectionSizeHint(c)));
  }
  // A cell shows one line: only the stretching column gives way, its words cut short.
  std::vector<double> least = natural;
  const auto wide = static_cast<std::size_t>(stretch);
  // The stretching column may shrink to a quarter of the view, or stays at its natural width if
  // that is less.
  least.at(wide) = std::min(natural.at(wide), width / 4);
  const std::vector<int> widths = wholePixelWidths(fitColumnWidths(natural, least, width, wide));
  for (int c = 0; c < columns; ++c) {
    if (header.sectionSize(c) != widths.at(static_cast<std::size_t>(c))) {
      header.resizeSection(c, widths.at(static_cast<std::size_t>(c)));
    }
  }
}

}  // namespace tamrelo::ui
