/*
 * Checks that a snapshot answers from its last Take, whatever is done to the state afterwards, and
 * that a copied row joins its cells with tabs.
 */
#include "core/view/DataListSnapshot.h"

#include <gtest/gtest.h>

#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/ZoomToReadings.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

TEST(DataListSnapshot, KeepsTheReadingsOfItsFillWhateverHappensToThemAfterwards) {
  auto state = StateWithReadings({0, 1}, {{1.0f, 50.0f}, {2.0f, 51.0f}, {3.0f, 52.0f}, {4.0f, 53.0f}});
  RecomputeGraphStatistics(*state);
  DataListSnapshot snapshot;
  snapshot.Take(*state);
  // Leaves the third and fourth readings, as the end is exclusive. The snapshot must still report
  // four rows in the plain form until it is taken again.
  ZoomToReadings(*state, 2, 4);
  state->ExcelComma = 1;
  ASSERT_EQ(snapshot.Rows(), 4);
  EXPECT_EQ(snapshot.Cell(3, 2), "12:03:00");
  EXPECT_EQ(snapshot.Cell(3, 3), "   4.0");
  EXPECT_EQ(snapshot.Cell(4, 3), "") << "past the last row";
  EXPECT_EQ(snapshot.Cell(0, 11), "") << "past the last column";

  snapshot.Take(*state);
  EXPECT_EQ(snapshot.Rows(), 2);
  EXPECT_EQ(snapshot.Cell(0, 3), "\t3,0");
  EXPECT_EQ(snapshot.Header(4), "Humi(%RH)");
}

TEST(DataListSnapshot, CopiedRowsSeparateCellsByOneTabInBothCommaForms) {
  auto state = StateWithReadings({0, 0, 0, 0}, {{21.5f, 55.25f, 1.0f, 2.0f}});
  state->ChannelShown[2] = 0;
  RecomputeGraphStatistics(*state);
  DataListSnapshot snapshot;
  snapshot.Take(*state);
  EXPECT_EQ(snapshot.CopiedRow(0), "1\t2024-01-01\t12:00:00\t  21.5\t  55.2\t\t   2.0");
  state->ExcelComma = 1;
  snapshot.Take(*state);
  // Comma-form cells already begin with a tab, which must not double the separator. The two tabs
  // in a row enclose the hidden channel's empty cell.
  EXPECT_EQ(snapshot.CopiedRow(0), "1\t2024-01-01\t12:00:00\t21,5\t55,2\t\t2,0");
}

}  // namespace
}  // namespace tarvin
