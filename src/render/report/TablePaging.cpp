/*
 * Splits the readings over the table pages by counting the rows that fit each box.
 */
#include "render/report/TablePaging.h"

#include <algorithm>
#include <cmath>

namespace tarvin::render {
namespace {

std::int32_t RowsInBox(double boxHeight, double headerHeight, double rowHeight) {
  // A hair of tolerance so a box that holds rows exactly is not one short.
  const double rows = std::floor((boxHeight - headerHeight) / rowHeight + 1e-9);
  // At least one row per page also keeps PageCount from dividing by zero.
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(rows));
}

}  // namespace

TablePaging PageTable(std::int32_t readings, double firstBoxHeight, double laterBoxHeight, double headerHeight,
                      double rowHeight) {
  return {std::max<std::int32_t>(0, readings), RowsInBox(firstBoxHeight, headerHeight, rowHeight),
          RowsInBox(laterBoxHeight, headerHeight, rowHeight)};
}

std::int32_t TablePaging::PageCount() const {
  if (readings <= firstPageRows) return 1;
  // Rounds up: 100 readings with 30 rows first and 40 later leave 70, so 1 + 109 / 40 = 3 pages.
  return 1 + (readings - firstPageRows + laterPageRows - 1) / laterPageRows;
}

std::int32_t TablePaging::FirstRow(std::int32_t page) const {
  if (page <= 0) return 0;
  return std::min(readings, firstPageRows + (page - 1) * laterPageRows);
}

std::int32_t TablePaging::EndRow(std::int32_t page) const {
  // In that example page 2 covers 70 to 99. A page past the last gets an empty range, as both ends
  // stop at the number of readings.
  return std::min(readings, page <= 0 ? firstPageRows : FirstRow(page) + laterPageRows);
}

}  // namespace tarvin::render
