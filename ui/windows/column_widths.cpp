#include "column_widths.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace tamrelo::ui {

std::vector<double> fitColumnWidths(const std::vector<double>& natural, double width,
                                    std::size_t stretch) {
  std::vector<double> widths = natural;
  if (widths.empty() || stretch >= widths.size()) return widths;
  const double total = std::accumulate(natural.begin(), natural.end(), 0.0);
  const double others = total - natural.at(stretch);
  const double narrowest = std::min(natural.at(stretch), width / 4);
  if (total <= width || others + narrowest <= width) {
    widths.at(stretch) = width - others;
    return widths;
  }
  for (double& w : widths) w *= width / total;
  return widths;
}

std::vector<int> wholePixelWidths(const std::vector<double>& widths) {
  std::vector<int> whole;
  double edge = 0;
  long placed = 0;
  for (const double w : widths) {
    edge += w;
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
  std::vector<double> natural;
  for (int c = 0; c < columns; ++c) {
    natural.push_back(std::max(cells.sizeHintForColumn(c), header.sectionSizeHint(c)));
  }
  const std::vector<int> widths = wholePixelWidths(
      fitColumnWidths(natural, view.viewport()->width(), static_cast<std::size_t>(stretch)));
  for (int c = 0; c < columns; ++c) {
    if (header.sectionSize(c) != widths.at(static_cast<std::size_t>(c))) {
      header.resizeSection(c, widths.at(static_cast<std::size_t>(c)));
    }
  }
}

}  // namespace tamrelo::ui
