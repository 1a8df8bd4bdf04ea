/*
 * Builds block extents from the bottom up: the first level is read from the rows, four at a time,
 * and each higher level merges pairs of the level below. Build makes whole levels at once, Append
 * completes blocks reading by reading, and both give the same blocks. Readings past the last whole
 * block count in count_ but have no extent. The rows are not kept, so the caller passes the full
 * set each time.
 */
#include "core/state/ReadingEnvelope.h"

#include <limits>

namespace tarvin {
namespace {

using Extent = ReadingEnvelope::Extent;
using Row = ReadingEnvelope::Row;

constexpr std::size_t FirstBlock = std::size_t{1} << ReadingEnvelope::FirstLevel;
constexpr float NotFinite = std::numeric_limits<float>::quiet_NaN();

// The readings of one first-level block. The loops run over all eight slots
// without branches, so the compiler turns them into vector code.
Row FirstLevelBlock(const ReadingRow* rows) {
  // Seeding from the first row needs no sentinel values. A NaN there would stay in low and high,
  // but finite then discards the channel's extent.
  ReadingRow low = rows[0];
  ReadingRow high = rows[0];
  std::array<bool, MaxChannels> finite{};
  finite.fill(true);
  for (std::size_t i = 0; i < FirstBlock; ++i) {
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      const float value = rows[i][c];
      low[c] = value < low[c] ? value : low[c];
      high[c] = value > high[c] ? value : high[c];
      // False for infinities and NaN alike.
      finite[c] = finite[c] & (value - value == 0.0f);
    }
  }
  Row block;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    block[c] = finite[c] ? Extent{low[c], high[c]} : Extent{NotFinite, NotFinite};
  }
  return block;
}

Row Merge(const Row& a, const Row& b) {
  Row block;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    // One unusable half makes the whole block unusable, so a break in the line shows at every
    // higher level.
    block[c] = a[c].Usable() && b[c].Usable()
                   ? Extent{a[c].low < b[c].low ? a[c].low : b[c].low, a[c].high > b[c].high ? a[c].high : b[c].high}
                   : Extent{NotFinite, NotFinite};
  }
  return block;
}

}  // namespace

void ReadingEnvelope::Build(const ReadingRow* rows, std::size_t count) {
  levels_.clear();
  count_ = count;
  const std::size_t firstBlocks = count / FirstBlock;
  if (firstBlocks == 0) return;
  std::vector<Row>& first = levels_.emplace_back();
  first.reserve(firstBlocks);
  for (std::size_t b = 0; b < firstBlocks; ++b) first.push_back(FirstLevelBlock(rows + b * FirstBlock));
  // An odd last block gets no parent: 13 readings give 3 blocks, then 1, and the loop ends.
  while (levels_.back().size() >= 2) {
    // This refers into levels_, so the new level is filled separately and added last; growing
    // levels_ earlier would invalidate it.
    const std::vector<Row>& below = levels_.back();
    std::vector<Row> level;
    level.reserve(below.size() / 2);
    for (std::size_t b = 0; b + 1 < below.size(); b += 2) level.push_back(Merge(below[b], below[b + 1]));
    levels_.push_back(std::move(level));
  }
}

void ReadingEnvelope::Append(const ReadingRow* rows, std::size_t count) {
  if (count < count_) {
    Build(rows, count);
    return;
  }
  while (count_ < count) {
    ++count_;
    CompleteBlocksEndingAt(rows, count_);
  }
}

// Adds the blocks whose last reading is number count: 16 completes block 3 of level 2, block 1 of
// level 3 and block 0 of level 4. Lower levels go first because each merge reads the block just
// added below. The count must not be 0, which every power of two divides.
void ReadingEnvelope::CompleteBlocksEndingAt(const ReadingRow* rows, std::size_t count) {
  for (int level = FirstLevel; count % (std::size_t{1} << level) == 0; ++level) {
    const std::size_t index = static_cast<std::size_t>(level - FirstLevel);
    const std::size_t block = (count >> level) - 1;
    if (levels_.size() == index) levels_.emplace_back();
    const Row made = index == 0 ? FirstLevelBlock(rows + block * FirstBlock)
                                : Merge(levels_[index - 1][2 * block], levels_[index - 1][2 * block + 1]);
    levels_[index].push_back(made);
  }
}

void ReadingEnvelope::Truncate(std::size_t count) {
  if (count >= count_) return;
  count_ = count;
  // Cutting 16 readings to 10 leaves 2 blocks of four, 1 of eight and none of sixteen; emptied
  // levels are then dropped because TopLevel relies on the number of levels.
  for (std::size_t index = 0; index < levels_.size(); ++index) {
    levels_[index].resize(count >> (FirstLevel + static_cast<int>(index)));
  }
  while (!levels_.empty() && levels_.back().empty()) levels_.pop_back();
}

std::size_t ReadingEnvelope::Blocks(int level) const {
  if (level < FirstLevel || level > TopLevel()) return 0;
  return levels_[static_cast<std::size_t>(level - FirstLevel)].size();
}

std::size_t ReadingEnvelope::Bytes() const {
  std::size_t bytes = 0;
  // Capacity, not size, so memory still held after Truncate is counted.
  for (const std::vector<Row>& level : levels_) bytes += level.capacity() * sizeof(Row);
  return bytes;
}

}  // namespace tarvin
