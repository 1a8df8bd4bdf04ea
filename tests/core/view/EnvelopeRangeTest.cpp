#include "core/view/EnvelopeRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/view/ReadingsFixture.h"

namespace tarvin {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Any run of readings, short or long, aligned to blocks or not, against its values.
TEST(EnvelopeRange, AnyRunOfReadingsGetsItsLowestAndHighest) {
  const std::vector<ReadingRow> rows = NoisyRows(5000, 4);
  ReadingEnvelope envelope;
  envelope.Build(rows.data(), 4999);
  std::mt19937 random(5);
  std::vector<std::pair<std::size_t, std::size_t>> runs = {{0, 1}, {0, 4}, {3, 5}, {4, 8}, {1, 4999}, {0, 4999},
                                                           {4095, 4096}, {1023, 3077}};
  for (int k = 0; k < 400; ++k) {
    const std::size_t first = random() % 4998;
    runs.emplace_back(first, first + 1 + random() % std::min<std::size_t>(4998 - first, k % 2 == 0 ? 90 : 4998));
  }
  for (const auto& [first, end] : runs) {
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      float low = Inf;
      float high = -Inf;
      bool finite = true;
      for (std::size_t i = first; i < end; ++i) {
        finite = finite && std::isfinite(rows[i][c]);
        low = std::min(low, rows[i][c]);
        high = std::max(high, rows[i][c]);
      }
      const ReadingEnvelope::Extent extent = EnvelopeRange(envelope, rows.data(), first, end, c);
      ASSERT_EQ(extent.Usable(), finite) << first << ".." << end << " channel " << c;
      if (finite) {
        ASSERT_EQ(extent.low, low) << first << ".." << end << " channel " << c;
        ASSERT_EQ(extent.high, high) << first << ".." << end << " channel " << c;
      }
    }
  }
}

}  // namespace
}  // namespace tarvin
