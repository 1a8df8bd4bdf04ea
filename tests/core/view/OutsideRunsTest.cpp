#include "core/view/OutsideRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "core/state/ChannelKind.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The runs of one channel found one reading at a time, comparing as doubles.
std::vector<OutsideRun> OneByOne(const std::vector<std::vector<float>>& rows, std::size_t c, const ChannelLimits& limits) {
  std::vector<OutsideRun> runs;
  std::optional<OutsideRun> open;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double value = rows[i][c];
    const bool above = value > limits.high;
    const bool below = value < limits.low;  // with crossed-over limits, both
    if (open && (open->aboveHigh ? above : below)) {
      open->peak = open->aboveHigh ? std::max(open->peak, value) : std::min(open->peak, value);
      continue;
    }
    if (open) {
      open->endIndex = static_cast<std::int32_t>(i);
      runs.push_back(*open);
      open.reset();
    }
    // A run opened by a reading both above and below counts as above.
    if (above || below) open = OutsideRun{above, static_cast<std::int32_t>(i), static_cast<std::int32_t>(i), value};
  }
  if (open) {
    open->endIndex = static_cast<std::int32_t>(rows.size()) - 1;
    runs.push_back(*open);
  }
  return runs;
}

const std::array<std::optional<ChannelLimits>, MaxChannels> Limits = {
    ChannelLimits{2.3, 8.1},  ChannelLimits{2.0, 8.0}, ChannelLimits{-1e300, 1e300}, ChannelLimits{-Inf, 8.1},
    ChannelLimits{8.1, 2.3},  std::nullopt,            ChannelLimits{-0.1, 0.1},     ChannelLimits{5.0, 5.0}};

// The runs of every channel against the reading-by-reading count, read row by
// row and, once the envelope is built, skipping the blocks where no channel
// changes side.
void ExpectRunsAsOneByOne(const std::vector<std::vector<float>>& rows) {
  const auto state = StateWithReadings(std::vector<std::uint8_t>(MaxChannels, KindTemperature), rows);
  for (const bool withEnvelope : {false, true}) {
    SCOPED_TRACE(withEnvelope ? "with the envelope" : "row by row");
    if (withEnvelope) RecomputeGraphStatistics(*state);
    const ChannelOutsideRuns found = FindOutsideRunsOfChannels(*state, Limits);
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      SCOPED_TRACE(c);
      const std::vector<OutsideRun> expected = Limits[c] ? OneByOne(rows, c, *Limits[c]) : std::vector<OutsideRun>{};
      ASSERT_EQ(found[c].size(), expected.size());
      for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(found[c][k].aboveHigh, expected[k].aboveHigh) << k;
        EXPECT_EQ(found[c][k].startIndex, expected[k].startIndex) << k;
        EXPECT_EQ(found[c][k].endIndex, expected[k].endIndex) << k;
        EXPECT_EQ(found[c][k].peak, expected[k].peak) << k;
      }
    }
  }
}

// Limits a float reading cannot hold exactly, limits it can, limits beyond
// every float, crossed-over limits and none, with readings on and either side
// of each limit and missing readings between.
TEST(OutsideRuns, ReadingsOnEveryKindOfLimit) {
  const float candidates[] = {2.3f, std::nextafter(2.3f, 0.0f), std::nextafter(2.3f, 9.0f),
                              8.1f, std::nextafter(8.1f, 0.0f), std::nextafter(8.1f, 9.0f),
                              2.0f, 8.0f, 5.0f, 0.1f, -0.1f, 0.0f, 1.0f, 9.0f, 100.0f, -100.0f,
                              std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), NaN};
  std::mt19937 random(11);
  std::vector<std::vector<float>> rows(3000, std::vector<float>(MaxChannels));
  float runValue = 5.0f;
  for (auto& row : rows) {
    // Runs of a few equal-sided readings, as curves have.
    if (random() % 4 == 0) runValue = candidates[random() % std::size(candidates)];
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      row[c] = random() % 3 == 0 ? candidates[random() % std::size(candidates)] : runValue;
    }
  }
  ExpectRunsAsOneByOne(rows);
}

// Slow swings through the limits, as most loggers record: long stretches on
// one side, whole blocks of them; now and then a missing reading.
TEST(OutsideRuns, SlowSwingsThroughTheLimits) {
  std::vector<std::vector<float>> rows(20000, std::vector<float>(MaxChannels));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      rows[i][c] = static_cast<float>(5.0 + 6.0 * std::sin(static_cast<double>(i) / (300.0 + 70.0 * c)));
    }
    if (i % 4999 == 17) rows[i][i % MaxChannels] = NaN;
  }
  ExpectRunsAsOneByOne(rows);
}

}  // namespace
}  // namespace tarvin
