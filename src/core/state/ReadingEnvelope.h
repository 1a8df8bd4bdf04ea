#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "core/state/Readings.h"

namespace tarvin {

// The lowest and highest value of every channel over each whole block of
// 2^k consecutive readings (block b of level k holds readings b x 2^k to
// (b + 1) x 2^k - 1), for every k from FirstLevel up. A drawing with many
// readings per pixel column reads a few blocks instead of every reading.
// Built once when the readings are replaced; a reading appended at the end
// completes at most one block per level.
class ReadingEnvelope {
 public:
  // Both NaN when the block holds a value that is not finite: a drawing
  // breaks its line there and must see every reading.
  struct Extent {
    float low = 0.0f;
    float high = 0.0f;
    bool Usable() const { return low == low; }
  };
  // The extents of every channel over one block.
  using Row = std::array<Extent, MaxChannels>;
  // Blocks of fewer readings save too little to pay for their memory.
  static constexpr int FirstLevel = 2;

  // Covers rows[0 .. count - 1], dropping what was there.
  void Build(const ReadingRow* rows, std::size_t count);
  // Covers rows[0 .. count - 1] when only rows from Count() on are new,
  // adding their blocks one reading at a time; otherwise builds afresh.
  void Append(const ReadingRow* rows, std::size_t count);
  // Reading `count` and later ones are about to change: forgets the blocks
  // that hold any of them.
  void Truncate(std::size_t count);

  // The readings covered.
  std::size_t Count() const { return count_; }
  // The highest level holding a block; FirstLevel - 1 when none does.
  int TopLevel() const { return FirstLevel + static_cast<int>(levels_.size()) - 1; }
  // The whole blocks of a level (0 outside FirstLevel .. TopLevel).
  std::size_t Blocks(int level) const;
  // Block `block` of `level` for `channel`; all three within range.
  const Extent& At(int level, std::size_t block, std::size_t channel) const {
    return Block(level, block)[channel];
  }
  // Block `block` of `level` for every channel; both within range.
  const Row& Block(int level, std::size_t block) const {
    return levels_[static_cast<std::size_t>(level - FirstLevel)][block];
  }
  // Memory the blocks take.
  std::size_t Bytes() const;

 private:
  void CompleteBlocksEndingAt(const ReadingRow* rows, std::size_t count);

  std::vector<std::vector<Row>> levels_;  // levels_[k - FirstLevel]
  std::size_t count_ = 0;
};

}  // namespace tarvin
