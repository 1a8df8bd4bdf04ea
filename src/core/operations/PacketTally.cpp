/*
 * Collects packet numbers as they arrive, in whatever order and with repeats, and works out the
 * gaps only when asked. Missing sorts a copy of the numbers and walks from 1 to the latest
 * announced total; MissingText turns the result into lines for the user.
 */
#include "core/operations/PacketTally.h"

#include <algorithm>

namespace tarvin {
namespace {

// Beyond this many lines the rest of the missing packets are only counted.
constexpr std::size_t ListedPackets = 5;

}  // namespace

void PacketTally::Add(std::uint32_t number, std::uint32_t total, std::uint32_t records) {
  numbers_.push_back(number);
  total_ = total;
  mostRecords_ = std::max(mostRecords_, records);
}

void PacketTally::Merge(const PacketTally& other) {
  // An empty tally has total 0, which would otherwise overwrite the known total.
  if (other.numbers_.empty()) return;
  numbers_.insert(numbers_.end(), other.numbers_.begin(), other.numbers_.end());
  total_ = other.total_;
  mostRecords_ = std::max(mostRecords_, other.mostRecords_);
}

std::vector<std::uint32_t> PacketTally::Missing() const {
  std::vector<std::uint32_t> seen = numbers_;
  std::sort(seen.begin(), seen.end());
  std::vector<std::uint32_t> missing;
  auto next = seen.begin();
  for (std::uint32_t number = 1; number <= total_; ++number) {
    // Both sequences rise, so each search resumes where the last one ended, and duplicates do no
    // harm: numbers 3, 1, 1 of 4 give missing 2 and 4.
    next = std::lower_bound(next, seen.end(), number);
    if (next == seen.end() || *next != number) missing.push_back(number);
  }
  return missing;
}

std::string PacketTally::MissingText() const {
  const std::vector<std::uint32_t> missing = Missing();
  std::string text;
  for (std::size_t i = 0; i < std::min(missing.size(), ListedPackets); ++i) {
    text += "\r\nPacket " + std::to_string(missing[i]) + " of " + std::to_string(total_) + " was not received";
    if (mostRecords_ == 0) {
      text += ".";
    } else if (missing[i] == total_) {
      // The last packet is often not full.
      text += ": up to " + std::to_string(mostRecords_) + " readings are missing.";
    } else {
      text += ": " + std::to_string(mostRecords_) + " readings are missing.";
    }
  }
  // With 7 missing packets, five get a line and this adds "2 more".
  if (missing.size() > ListedPackets) {
    text += "\r\n" + std::to_string(missing.size() - ListedPackets) + " more packets were not received.";
  }
  return text;
}

}  // namespace tarvin
