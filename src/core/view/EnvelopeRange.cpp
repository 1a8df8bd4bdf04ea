#include "core/view/EnvelopeRange.h"

#include <algorithm>
#include <limits>

namespace tarvin {
namespace {

using Extent = ReadingEnvelope::Extent;
constexpr float NotFinite = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Visits the readings of first .. end - 1 that no whole block holds (before
// the first and after the last), then the fewest blocks covering the rest:
// an odd block at either end of a level is taken whole, the pairs between go
// up to the next level.
template <class TakeReading, class TakeBlock>
void VisitRange(std::size_t first, std::size_t end, TakeReading takeReading, TakeBlock takeBlock) {
  constexpr std::size_t inBlock = (std::size_t{1} << ReadingEnvelope::FirstLevel) - 1;
  while (first < end && (first & inBlock) != 0) takeReading(first++);
  while (end > first && (end & inBlock) != 0) takeReading(--end);
  std::size_t firstBlock = first >> ReadingEnvelope::FirstLevel;
  std::size_t lastBlock = end >> ReadingEnvelope::FirstLevel;
  for (int level = ReadingEnvelope::FirstLevel; firstBlock < lastBlock; ++level, firstBlock >>= 1, lastBlock >>= 1) {
    if ((firstBlock & 1) != 0) takeBlock(level, firstBlock++);
    if ((lastBlock & 1) != 0) takeBlock(level, --lastBlock);
  }
}

}  // namespace

Extent EnvelopeRange(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first, std::size_t end,
                     std::size_t channel) {
  float low = Infinity;
  float high = -Infinity;
  bool finite = true;
  VisitRange(
      first, end,
      [&](std::size_t i) {
        const float value = rows[i][channel];
        low = value < low ? value : low;
        high = value > high ? value : high;
        finite = finite && value - value == 0.0f;  // false for infinities and NaN alike
      },
      [&](int level, std::size_t block) {
        const Extent& extent = envelope.At(level, block, channel);
        low = extent.low < low ? extent.low : low;
        high = extent.high > high ? extent.high : high;
        finite = finite && extent.Usable();
      });
  return finite ? Extent{low, high} : Extent{NotFinite, NotFinite};
}

ReadingEnvelope::Row EnvelopeRangeOfChannels(const ReadingEnvelope& envelope, const ReadingRow* rows,
                                             std::size_t first, std::size_t end) {
  // Loops over all eight channels without branches, which the compiler
  // turns into vector code.
  std::array<float, MaxChannels> low;
  std::array<float, MaxChannels> high;
  std::array<bool, MaxChannels> finite;
  low.fill(Infinity);
  high.fill(-Infinity);
  finite.fill(true);
  VisitRange(
      first, end,
      [&](std::size_t i) {
        for (std::size_t c = 0; c < MaxChannels; ++c) {
          const float value = rows[i][c];
          low[c] = value < low[c] ? value : low[c];
          high[c] = value > high[c] ? value : high[c];
          finite[c] = finite[c] & (value - value == 0.0f);
        }
      },
      [&](int level, std::size_t block) {
        const ReadingEnvelope::Row& extents = envelope.Block(level, block);
        for (std::size_t c = 0; c < MaxChannels; ++c) {
          low[c] = extents[c].low < low[c] ? extents[c].low : low[c];
          high[c] = extents[c].high > high[c] ? extents[c].high : high[c];
          finite[c] = finite[c] && extents[c].Usable();
        }
      });
  ReadingEnvelope::Row extents;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    extents[c] = finite[c] ? Extent{low[c], high[c]} : Extent{NotFinite, NotFinite};
  }
  return extents;
}

namespace {

// The reading after a run ending at `end`, or its last one when it ends the readings.
std::size_t ReadingAfter(const ReadingEnvelope& envelope, std::size_t end) {
  return end < envelope.Count() ? end : end - 1;
}

}  // namespace

ChannelRun ChannelRunOf(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first, std::size_t end,
                        std::size_t channel) {
  return {EnvelopeRange(envelope, rows, first, end, channel), rows[end - 1][channel],
          rows[ReadingAfter(envelope, end)][channel]};
}

ChannelRun SharedEnvelopeRanges::Range(std::size_t first, std::size_t end, std::size_t channel) {
  std::size_t& at = next_[channel];
  while (at < runs_.size() && runs_[at].first < first) ++at;
  // Past every run asked for so far: this one comes after them all.
  if (at == runs_.size()) {
    // The next run is mostly as long as this one: its last readings are
    // asked for next, and would otherwise come from memory one by one.
    __builtin_prefetch(rows_ + std::min(end + (end - first), envelope_.Count() - 1));
    runs_.push_back(Run{first, end, EnvelopeRangeOfChannels(envelope_, rows_, first, end), rows_[end - 1],
                        rows_[ReadingAfter(envelope_, end)]});
  }
  if (runs_[at].first == first && runs_[at].end == end) {
    const Run& run = runs_[at++];
    return {run.extents[channel], run.last[channel], run.next[channel]};
  }
  return ChannelRunOf(envelope_, rows_, first, end, channel);
}

}  // namespace tarvin
