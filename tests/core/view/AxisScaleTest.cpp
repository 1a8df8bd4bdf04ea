/*
 * Checks how RoundAxis turns a highest and a lowest reading into whole-number axis ends and a
 * step. One table pins exact results for three pairs of multiple and division count. A second test
 * feeds it NaN, infinite and huge values and asks only for an axis of positive height with both
 * ends on a multiple.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/view/AxisScale.h"

namespace tarvin {
namespace {

struct AxisCase {
  float maximum;
  float minimum;
  std::int32_t multiple;
  std::int32_t divisions;
  std::int32_t top;
  std::int32_t bottom;
  std::int32_t step;
};

// Each expected step is the span divided by the divisions: 30.1 and 9.9 widen to 40 and 0, and 40
// / 10 gives 4.
TEST(RoundAxis, WidensToMultiplesAroundTheReadings) {
  const AxisCase cases[] = {
      // Common axis: multiples of 10, ten steps.
      {23.4f, 18.2f, 10, 10, 30, 10, 2},
      {30.0f, 10.0f, 10, 10, 30, 10, 2},      // multiples are kept
      {30.1f, 9.9f, 10, 10, 40, 0, 4},
      {-3.5f, -12.5f, 10, 10, 0, -20, 2},    // non-positive top goes towards zero
      {-10.0f, -20.0f, 10, 10, -10, -20, 1},
      {5.0f, 5.0f, 10, 10, 10, 0, 1},        // equal ends get one unit first
      {0.0f, 0.0f, 10, 10, 10, 0, 1},
      {-0.5f, -0.5f, 10, 10, 0, -10, 1},
      // Split bands: multiples of 5, five steps.
      {21.0f, 19.0f, 5, 5, 25, 15, 2},
      {4.0f, -4.0f, 5, 5, 5, -5, 2},
      // Combined: multiples of 50, five steps.
      {35.2f, -2.0f, 50, 5, 50, -50, 20},
      {100.0f, 0.5f, 50, 5, 100, 0, 20},
  };
  for (const AxisCase& c : cases) {
    const AxisScale axis = RoundAxis(c.maximum, c.minimum, c.multiple, c.divisions);
    EXPECT_EQ(axis.top, c.top) << c.maximum << " " << c.minimum << " /" << c.multiple;
    EXPECT_EQ(axis.bottom, c.bottom) << c.maximum << " " << c.minimum << " /" << c.multiple;
    EXPECT_EQ(axis.step, c.step) << c.maximum << " " << c.minimum << " /" << c.multiple;
  }
}

TEST(RoundAxis, ValuesThatAreNotNumbersOrHugeStillGiveAnAxis) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The first of each pair is passed as the maximum, so {-inf, inf} also covers crossed-over ends.
  // 3e38 is finite but far beyond a 32-bit integer.
  const std::pair<float, float> inputs[] = {{nan, nan}, {inf, -inf}, {nan, 5.0f}, {3e38f, -3e38f}, {-inf, inf}};
  for (const auto& [high, low] : inputs) {
    const AxisScale axis = RoundAxis(high, low, 10, 10);
    EXPECT_GT(axis.top, axis.bottom) << high << " " << low;
    EXPECT_EQ(axis.top % 10, 0);
    EXPECT_EQ(axis.bottom % 10, 0);
  }
}

}  // namespace
}  // namespace tarvin
