#include "render/report/TablePaging.h"

#include <gtest/gtest.h>

namespace tarvin::render {
namespace {

TEST(TablePaging, ThePagesBoxesHoldTheRowsUnderTheHeader) {
  // Page 1's box is 620 high, later ones 750; 14-point rows under a 14-point header.
  const TablePaging paging = PageTable(200, 620, 750, 14, 14);
  EXPECT_EQ(paging.firstPageRows, 43);
  EXPECT_EQ(paging.laterPageRows, 52);
  EXPECT_EQ(paging.PageCount(), 5);  // 43 + 52 + 52 + 52 + 1
  EXPECT_EQ(paging.FirstRow(0), 0);
  EXPECT_EQ(paging.EndRow(0), 43);
  EXPECT_EQ(paging.FirstRow(1), 43);
  EXPECT_EQ(paging.EndRow(3), 199);
  EXPECT_EQ(paging.FirstRow(4), 199);
  EXPECT_EQ(paging.EndRow(4), 200);
}

TEST(TablePaging, EdgeCounts) {
  const struct {
    int readings;
    int pages;
  } cases[] = {{0, 1}, {1, 1}, {43, 1}, {44, 2}, {95, 2}, {96, 3}, {140000, 1 + (140000 - 43 + 51) / 52}};
  for (const auto& c : cases) EXPECT_EQ(PageTable(c.readings, 620, 750, 14, 14).PageCount(), c.pages) << c.readings;
  // A header taller than the box still leaves one row a page.
  const TablePaging tall = PageTable(3, 620, 750, 1000, 14);
  EXPECT_EQ(tall.firstPageRows, 1);
  EXPECT_EQ(tall.PageCount(), 3);
}

}  // namespace
}  // namespace tarvin::render
