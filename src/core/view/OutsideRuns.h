#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"
#include "core/state/ReadingEnvelope.h"

namespace tarvin {

struct LoggerState;

// Readings of one channel outside its limits, one after another on the same
// side: from the first reading outside to the first reading back inside, or
// to the last reading when none comes back.
struct OutsideRun {
  bool aboveHigh = true;
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 0;
  double peak = 0;  // the highest reading above, or the lowest below
};

// Finds the runs one reading at a time, in index order, for a pass over the
// readings that works out other figures too. A missing reading (NaN) is not
// outside, so it ends a run.
class OutsideRunFinder {
 public:
  explicit OutsideRunFinder(const ChannelLimits& limits) : limits_(limits) {}

  void Add(std::int32_t index, double value) {
    const bool above = value > limits_.high;
    const bool below = value < limits_.low;
    if (open_) {
      if (open_->aboveHigh ? above : below) {
        open_->peak = open_->aboveHigh ? std::max(open_->peak, value) : std::min(open_->peak, value);
        return;
      }
      open_->endIndex = index;
      runs_.push_back(*open_);
      open_.reset();
    }
    if (above || below) open_ = OutsideRun{above, index, index, value};
  }

  // Whether every reading of a block with these extents stays on the side
  // the last one was: inside, or in the open run.
  bool Keeps(const ReadingEnvelope::Extent& block) const {
    if (!block.Usable()) return false;
    if (!open_) return block.low >= limits_.low && block.high <= limits_.high;
    return open_->aboveHigh ? block.low > limits_.high : block.high < limits_.low;
  }
  // Takes such a block at once.
  void AddKept(const ReadingEnvelope::Extent& block) {
    if (!open_) return;
    open_->peak =
        open_->aboveHigh ? std::max<double>(open_->peak, block.high) : std::min<double>(open_->peak, block.low);
  }

  // The runs found; one still open ends at `lastIndex`, the last reading.
  std::vector<OutsideRun> Finish(std::int32_t lastIndex) {
    if (open_) {
      open_->endIndex = lastIndex;
      runs_.push_back(*open_);
      open_.reset();
    }
    return std::move(runs_);
  }

 private:
  ChannelLimits limits_;
  std::optional<OutsideRun> open_;
  std::vector<OutsideRun> runs_;
};

// Every run of the readings in view outside `limits`, in order.
std::vector<OutsideRun> FindOutsideRuns(const LoggerState& state, std::size_t channel, const ChannelLimits& limits);

// The runs of every channel that has limits (none for the others), found in
// one pass over the readings rather than one per channel. Where the state's
// envelope covers the readings, a block in which no channel changes side is
// taken whole.
using ChannelOutsideRuns = std::array<std::vector<OutsideRun>, MaxChannels>;
ChannelOutsideRuns FindOutsideRunsOfChannels(const LoggerState& state,
                                             const std::array<std::optional<ChannelLimits>, MaxChannels>& limits);

}  // namespace tarvin
