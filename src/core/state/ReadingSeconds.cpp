/*
 * Keeps one converted stamp per reading, so the vector's size doubles as the number of readings
 * covered. Build, Append and Truncate maintain it, and Of falls back to a fresh conversion when
 * the sizes differ.
 */
#include "core/state/ReadingSeconds.h"

#include "core/state/StampSeconds.h"

namespace tarvin {
namespace {

void Convert(const TimeStamp* stamps, std::size_t first, std::size_t end, std::vector<std::int64_t>& into) {
  StampSecondsSeries series;
  for (std::size_t i = first; i < end; ++i) into.push_back(series(stamps[i]));
}

}  // namespace

void ReadingSeconds::Build(const TimeStamp* stamps, std::size_t count) {
  seconds_.clear();
  seconds_.reserve(count);
  Convert(stamps, 0, count, seconds_);
}

void ReadingSeconds::Append(const TimeStamp* stamps, std::size_t count) {
  if (count < seconds_.size()) {
    Build(stamps, count);
    return;
  }
  Convert(stamps, seconds_.size(), count, seconds_);
}

void ReadingSeconds::Truncate(std::size_t count) {
  if (count < seconds_.size()) seconds_.resize(count);
}

std::span<const std::int64_t> ReadingSeconds::Of(const TimeStamp* stamps, std::size_t count,
                                                  std::vector<std::int64_t>& scratch) const {
  // Only the number is compared, so stamps changed in place need Truncate or Build first. The span
  // views seconds_ or scratch and lasts until that vector changes.
  if (seconds_.size() == count) return seconds_;
  scratch.clear();
  scratch.reserve(count);
  Convert(stamps, 0, count, scratch);
  return scratch;
}

}  // namespace tarvin
