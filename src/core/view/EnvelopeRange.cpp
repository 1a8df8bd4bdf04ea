#include "core/view/EnvelopeRange.h"

#include <limits>

namespace tarvin {

ReadingEnvelope::Extent EnvelopeRange(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first,
                                      std::size_t end, std::size_t channel) {
  float low = std::numeric_limits<float>::infinity();
  float high = -low;
  bool finite = true;
  const auto takeValue = [&](float value) {
    low = value < low ? value : low;
    high = value > high ? value : high;
    // False for infinities and NaN alike.
    finite = finite && value - value == 0.0f;
  };
  const auto takeBlock = [&](const ReadingEnvelope::Extent& extent) {
    low = extent.low < low ? extent.low : low;
    high = extent.high > high ? extent.high : high;
    finite = finite && extent.Usable();
  };
  // The readings before the first whole block and after the last one.
  constexpr std::size_t inBlock = (std::size_t{1} << ReadingEnvelope::FirstLevel) - 1;
  while (first < end && (first & inBlock) != 0) takeValue(rows[first++][channel]);
  while (end > first && (end & inBlock) != 0) takeValue(rows[--end][channel]);
  // Blocks firstBlock .. lastBlock - 1 of each level: an odd block at either
  // end is taken whole, the pairs between go up to the next level.
  std::size_t firstBlock = first >> ReadingEnvelope::FirstLevel;
  std::size_t lastBlock = end >> ReadingEnvelope::FirstLevel;
  for (int level = ReadingEnvelope::FirstLevel; firstBlock < lastBlock; ++level, firstBlock >>= 1, lastBlock >>= 1) {
    if ((firstBlock & 1) != 0) takeBlock(envelope.At(level, firstBlock++, channel));
    if ((lastBlock & 1) != 0) takeBlock(envelope.At(level, --lastBlock, channel));
  }
  constexpr float notFinite = std::numeric_limits<float>::quiet_NaN();
  return finite ? ReadingEnvelope::Extent{low, high} : ReadingEnvelope::Extent{notFinite, notFinite};
}

}  // namespace tarvin
