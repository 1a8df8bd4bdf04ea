#pragma once
#include <cstdint>

namespace tarvin::render {

// How the readings flow over the table pages: the header row on top of every
// table page, then as many rows as the page's table box holds.
struct TablePaging {
  std::int32_t readings = 0;
  std::int32_t firstPageRows = 0;
  std::int32_t laterPageRows = 0;

  // Table pages needed, page 1 included; at least 1.
  std::int32_t PageCount() const;
  // The first reading on table page `page` (0 = page 1) and one past its last.
  std::int32_t FirstRow(std::int32_t page) const;
  std::int32_t EndRow(std::int32_t page) const;
};

// Paging for `readings` rows of `rowHeight` under a header of `headerHeight`
// in the first and later pages' boxes (their heights). Each page holds at
// least one row, however tall the header.
TablePaging PageTable(std::int32_t readings, double firstBoxHeight, double laterBoxHeight, double headerHeight,
                      double rowHeight);

}  // namespace tarvin::render
