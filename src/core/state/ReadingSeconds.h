#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/state/Limits.h"

namespace tarvin {

// The StampSeconds of every reading, worked out once when the readings are
// replaced (a reading appended at the end adds one), so that drawing and
// figures need not read the stamps again.
class ReadingSeconds {
 public:
  // Covers stamps[0 .. count - 1], dropping what was there.
  void Build(const TimeStamp* stamps, std::size_t count);
  // Covers stamps[0 .. count - 1] when only stamps from Count() on are new;
  // otherwise builds afresh.
  void Append(const TimeStamp* stamps, std::size_t count);
  // Reading `count` and later ones are about to change: forgets them.
  void Truncate(std::size_t count);

  // The readings covered.
  std::size_t Count() const { return seconds_.size(); }
  // The seconds of stamps[0 .. count - 1]: the kept ones when they cover
  // exactly that many readings, else worked out into `scratch`.
  std::span<const std::int64_t> Of(const TimeStamp* stamps, std::size_t count,
                                   std::vector<std::int64_t>& scratch) const;

 private:
  std::vector<std::int64_t> seconds_;
};

}  // namespace tarvin
