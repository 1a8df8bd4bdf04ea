#include "render/CurveSpans.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvin::render {
namespace {

// A line broken by a missing value starts again at the next reading; the
// column of that reading covers only the line, not the rows above it.
TEST(CurveSpans, ALineStartedAgainAfterABreakCoversOnlyItsOwnRows) {
  CurveSpans curve(0, 39, 0, 99, 2.0);
  curve.MoveTo(10.2, 50.0);
  curve.LineTo(11.2, std::numeric_limits<double>::quiet_NaN());
  curve.LineTo(12.1, 80.0);
  curve.LineTo(12.2, 82.0);
  curve.LineTo(12.3, 81.0);
  const std::vector<CurveSpans::Span> columns = curve.Columns();
  const CurveSpans::Span& column = columns[12];
  EXPECT_GE(column.first, 78);
  EXPECT_LE(column.last, 83);
}

}  // namespace
}  // namespace tarvin::render
