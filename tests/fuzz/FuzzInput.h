#pragma once
// Splits a fuzzer's input into the choices a harness makes and the bytes it
// feeds on, so every input is valid and the fuzzer steers both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/state/LoggerFamily.h"

namespace tarvin::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

  // The next byte, or 0 once the input is used up.
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }
  // Up to `count` of the next bytes.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::span<const std::uint8_t> taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
  }
  std::span<const std::uint8_t> Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::span<const std::uint8_t> rest_;
};

// Every family value a logger can be identified as.
inline constexpr Family Families[] = {
    Family::Willow,   Family::Spruce,   Family::SpruceB,   Family::Juniper, Family::Alder,
    Family::AlderB,   Family::Larch,    Family::WillowB,   Family::WillowC, Family::WillowD,
    Family::CedarDuo, Family::CedarOcto, Family::Rowan,    Family::Gas,     Family::Birch,
    Family::PdfData,
};

inline Family FamilyFrom(std::uint8_t byte) { return Families[byte % std::size(Families)]; }

}  // namespace tarvin::fuzz
