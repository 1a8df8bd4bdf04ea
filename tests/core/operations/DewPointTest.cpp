/*
 * Compares DewPoint with worked values of the Magnus formula, then tries humidities at and below
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/operations/DewPoint.h"

namespace tarvin {
namespace {

struct DewPointCase {
  float temperature;
  float humidity;
  float dewPoint;
};

TEST(DewPoint, MagnusFormulaValues) {
  const DewPointCase cases[] = {
      {25.0f, 100.0f, 25.0f},   // saturated air: dew point equals the temperature
      {20.0f, 50.0f, 9.255f},
      {25.0f, 60.0f, 16.693f},
      {0.0f, 80.0f, -3.040f},
      {-10.0f, 50.0f, -18.474f},
      {35.0f, 20.0f, 8.689f},
  };
  for (const DewPointCase& c : cases) {
    EXPECT_NEAR(DewPoint(c.temperature, c.humidity), c.dewPoint, 0.005f) << c.temperature << " " << c.humidity;
  }
}

TEST(DewPoint, DryAirGivesTheFormulasLimitNotNaN) {
  // As humidity nears zero its logarithm falls without bound and the formula tends to -243.12. A
  // negative humidity has no logarithm and is given the same limit.
  EXPECT_FLOAT_EQ(DewPoint(20.0f, 0.0f), -243.12f);
  EXPECT_FLOAT_EQ(DewPoint(20.0f, -3.0f), -243.12f);
  EXPECT_TRUE(std::isfinite(DewPoint(20.0f, 0.001f)));
}

}  // namespace
}  // namespace tarvin
