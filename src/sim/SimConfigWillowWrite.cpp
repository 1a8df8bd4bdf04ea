// How a Willow-group logger takes the 86-byte configuration write.
#include "sim/SimConfig.h"

namespace tarvin {
namespace {

// Positions past the end read as 0, so a short frame sets its absent fields to zero instead of
// reading out of bounds.
std::uint8_t At(const SimFrame& frame, std::size_t pos) { return pos < frame.size() ? frame[pos] : 0; }
std::uint16_t U16At(const SimFrame& frame, std::size_t pos) {
  return static_cast<std::uint16_t>(At(frame, pos) | (At(frame, pos + 1) << 8));
}
std::uint32_t U32At(const SimFrame& frame, std::size_t pos) {
  return U16At(frame, pos) | (static_cast<std::uint32_t>(U16At(frame, pos + 2)) << 16);
}

}  // namespace

void TakeWillowWrite(const SimFrame& frame, SimConfig& config) {
  config.name.clear();
  // The name takes up to 24 bytes, 23-46, and ends at the first zero.
  for (std::size_t i = 23; i < 47 && At(frame, i) != 0; ++i) config.name.push_back(static_cast<char>(At(frame, i)));
  config.sampling = At(frame, 48);
  config.logInterval = U32At(frame, 49);
  config.high[0] = static_cast<std::int32_t>(U32At(frame, 53));
  config.low[0] = static_cast<std::int32_t>(U32At(frame, 57));
  for (std::size_t c = 1; c < 4; ++c) {
    // The signed cast matters: FF FF must become -1, not 65535. Channel 4 reads 69 and 71, so the
    // offsets start at 73.
    config.high[c] = static_cast<std::int16_t>(U16At(frame, 61 + (c - 1) * 4));
    config.low[c] = static_cast<std::int16_t>(U16At(frame, 63 + (c - 1) * 4));
  }
  for (std::size_t c = 0; c < 4; ++c) config.offsets[c] = static_cast<std::int16_t>(U16At(frame, 73 + c * 2));
}

}  // namespace tarvin
