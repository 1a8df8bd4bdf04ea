#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tarvin {

// The numbered packets a transfer brought, so that a download can say which
// ones never arrived and about how many readings they held.
class PacketTally {
 public:
  // A packet `number` of `total` arrived, announcing `records` readings.
  void Add(std::uint32_t number, std::uint32_t total, std::uint32_t records);
  void Merge(const PacketTally& other);

  // The numbers 1 .. total that did not arrive, in order.
  std::vector<std::uint32_t> Missing() const;
  std::uint32_t Total() const { return total_; }

  // One line per missing packet (the first few, then a count of the rest),
  // each starting with "\r\n"; empty when nothing is missing.
  std::string MissingText() const;

 private:
  std::uint32_t total_ = 0;
  // The most readings one packet held: what a missing packet held at most.
  std::uint32_t mostRecords_ = 0;
  std::vector<std::uint32_t> numbers_;
};

}  // namespace tarvin
