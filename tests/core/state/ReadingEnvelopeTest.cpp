/*
 * Checks the layered lows and highs kept over the readings, where a block at level n covers 2^n
 * consecutive readings and exists once it is full. ExpectDescribes works out each block by brute
 * force and serves as the yardstick after building, appending and truncating. The last test goes
 * through RecomputeGraphStatistics instead, to see that the envelope in the state follows the
 * reading count.
 */
#include "core/state/ReadingEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// Every block of every level against the readings it holds.
void ExpectDescribes(const ReadingEnvelope& envelope, const std::vector<ReadingRow>& rows, std::size_t count) {
  // A failed ASSERT leaves just this helper, not the calling test, which goes on to its next step.
  ASSERT_EQ(envelope.Count(), count);
  int levels = 0;
  // The shift gives the number of full blocks and drops the rest: 4099 readings make 1024 blocks
  // of four, and the last three readings are in no block.
  for (int level = ReadingEnvelope::FirstLevel; (count >> level) > 0; ++level) {
    ++levels;
    const std::size_t size = std::size_t{1} << level;
    ASSERT_EQ(envelope.Blocks(level), count >> level) << "level " << level;
    for (std::size_t block = 0; block < envelope.Blocks(level); ++block) {
      for (std::size_t c = 0; c < MaxChannels; ++c) {
        float low = Inf;
        float high = -Inf;
        bool finite = true;
        for (std::size_t i = block * size; i < (block + 1) * size; ++i) {
          // One NaN or infinity makes the whole block unusable for that channel. Its low and high
          // are then not compared, since min and max with a NaN depend on the order of their
          // arguments.
          finite = finite && std::isfinite(rows[i][c]);
          low = std::min(low, rows[i][c]);
          high = std::max(high, rows[i][c]);
        }
        const ReadingEnvelope::Extent& extent = envelope.At(level, block, c);
        ASSERT_EQ(extent.Usable(), finite) << "level " << level << " block " << block << " channel " << c;
        if (finite) {
          ASSERT_EQ(extent.low, low);
          ASSERT_EQ(extent.high, high);
        }
      }
    }
  }
  // With no full block at all, levels is 0 and the top level is expected to be FirstLevel - 1.
  EXPECT_EQ(envelope.TopLevel(), ReadingEnvelope::FirstLevel + levels - 1);
}

TEST(ReadingEnvelope, BlocksHoldTheLowestAndHighestOfTheirReadings) {
  const std::vector<ReadingRow> rows = NoisyRows(5000, 1);
  // Counts around the edges: 0 and 3 fill no block, 4 fills exactly one, 1023 is one short of a
  // block of 1024, and 4099 leaves three readings over.
  for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{1023}, std::size_t{4099},
                                  std::size_t{5000}}) {
    ReadingEnvelope envelope;
    envelope.Build(rows.data(), count);
    ExpectDescribes(envelope, rows, count);
  }
}

TEST(ReadingEnvelope, AppendingOneAtATimeOrAfterTruncatingEqualsBuilding) {
  const std::vector<ReadingRow> rows = NoisyRows(3000, 2);
  ReadingEnvelope envelope;
  // Append takes the new total, not the number of readings added.
  for (std::size_t count = 1; count <= 1500; ++count) envelope.Append(rows.data(), count);
  ExpectDescribes(envelope, rows, 1500);

  // Readings rewritten from 700 on, as a download restarted there would.
  std::vector<ReadingRow> rewritten = rows;
  for (std::size_t i = 700; i < rewritten.size(); ++i) rewritten[i].fill(static_cast<float>(i % 17));
  // The cut must drop blocks that reach past it. 700 is not a multiple of 8, so the block of eight
  // covering 696 to 703 has to go and be worked out again from the rewritten readings.
  envelope.Truncate(700);
  ExpectDescribes(envelope, rows, 700);
  envelope.Append(rewritten.data(), 3000);
  ExpectDescribes(envelope, rewritten, 3000);

  // Fewer readings than covered: nothing is appended, the blocks are built afresh.
  envelope.Append(rows.data(), 100);
  ExpectDescribes(envelope, rows, 100);
}

TEST(ReadingEnvelope, AFullLoggerTakesLessMemoryThanItsReadings) {
  const std::vector<ReadingRow> rows = NoisyRows(MaxReadings, 3);
  ReadingEnvelope envelope;
  envelope.Build(rows.data(), rows.size());
  // The bound follows from the halving: count/4 + count/8 + ... stays below count/2 blocks, and a
  // low and a high per channel double that to about the size of the readings.
  EXPECT_LE(envelope.Bytes(), rows.size() * sizeof(ReadingRow));
}

// The statistics keep the envelope in step with the readings in view.
TEST(ReadingEnvelope, RecomputingTheStatisticsBuildsOrCompletesIt) {
  std::vector<std::vector<float>> values;
  for (int i = 0; i < 40; ++i) values.push_back({static_cast<float>(i % 7), static_cast<float>(i)});
  auto state = StateWithReadings({0, 0}, values);
  RecomputeGraphStatistics(*state);
  ASSERT_EQ(state->Envelope.Count(), 40u);
  // Three levels up a block holds 32 readings. Channel 1 equals the index, so the first block's
  // high is 31.
  EXPECT_EQ(state->Envelope.At(ReadingEnvelope::FirstLevel + 3, 0, 1).high, 31.0f);

  // The new reading makes 41, which completes no block of four, so just the count moves.
  state->ReadingValues[40] = {99.0f, 40.0f};
  state->ReadingCount = 41;
  RecomputeGraphStatistics(*state, ReadingsChange::OneAppended);
  EXPECT_EQ(state->Envelope.Count(), 41u);

  state->ReadingCount = 0;
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(state->Envelope.Count(), 0u);
  // Emptying the readings must clear the envelope as well, or old extents would outlive their
  // readings.
  EXPECT_EQ(state->Envelope.TopLevel(), ReadingEnvelope::FirstLevel - 1);
}

}  // namespace
}  // namespace tarvin
