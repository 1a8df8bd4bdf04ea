#include "core/view/EnvelopeRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <random>
#include <vector>

#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// The lowest and highest value of one channel over a run, read one by one;
// nullopt where a value is not finite.
std::optional<std::pair<float, float>> Expected(const std::vector<ReadingRow>& rows, std::size_t first,
                                                std::size_t end, std::size_t c) {
  float low = Inf;
  float high = -Inf;
  for (std::size_t i = first; i < end; ++i) {
    if (!std::isfinite(rows[i][c])) return std::nullopt;
    low = std::min(low, rows[i][c]);
    high = std::max(high, rows[i][c]);
  }
  return std::pair{low, high};
}

void ExpectExtent(const ReadingEnvelope::Extent& extent, const std::vector<ReadingRow>& rows, std::size_t first,
                  std::size_t end, std::size_t c) {
  const auto expected = Expected(rows, first, end, c);
  ASSERT_EQ(extent.Usable(), expected.has_value()) << first << ".." << end << " channel " << c;
  if (expected) {
    ASSERT_EQ(extent.low, expected->first) << first << ".." << end << " channel " << c;
    ASSERT_EQ(extent.high, expected->second) << first << ".." << end << " channel " << c;
  }
}

// Any run of readings, short or long, aligned to blocks or not, against its
// values: one channel at a time and every channel at once.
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
    const ReadingEnvelope::Row all = EnvelopeRangeOfChannels(envelope, rows.data(), first, end);
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      ExpectExtent(EnvelopeRange(envelope, rows.data(), first, end, c), rows, first, end, c);
      ExpectExtent(all[c], rows, first, end, c);
    }
  }
}

// Curves ask for runs channel after channel: mostly the same runs, but a
// channel whose line breaks asks for others, and a channel may be drawn
// twice. Every answer is the run's own, and so are the values at its end.
TEST(EnvelopeRange, SharedRangesAnswerEveryChannelAsAlone) {
  const std::vector<ReadingRow> rows = NoisyRows(3000, 9);
  ReadingEnvelope envelope;
  envelope.Build(rows.data(), rows.size());
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t first = 1; first + 40 < rows.size(); first += 37) runs.emplace_back(first, first + 37);
  runs.emplace_back(rows.size() - 30, rows.size());  // the last readings
  SharedEnvelopeRanges shared(envelope, rows.data());
  for (const std::size_t c : {0u, 1u, 2u, 2u, 5u}) {
    for (std::size_t k = 0; k < runs.size(); ++k) {
      auto [first, end] = runs[k];
      if (c == 1 && k % 7 == 3) end -= 5;  // a run of its own
      if (c == 5 && k % 5 == 0) continue;  // runs skipped
      const ChannelRun run = shared.Range(first, end, c);
      ExpectExtent(run.extent, rows, first, end, c);
      ASSERT_EQ(run.last, rows[end - 1][c]) << first << ".." << end << " channel " << c;
      ASSERT_EQ(run.next, rows[std::min(end, rows.size() - 1)][c]) << first << ".." << end << " channel " << c;
    }
  }
}

}  // namespace
}  // namespace tarvin
