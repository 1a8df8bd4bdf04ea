/*
 * Turns a 37-byte realtime sample into one reading per channel, leaving later row entries as they
 * were.
 */
#include "core/families/cedar_octo/CedarOctoSamples.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/state/LoggerState.h"

namespace tarvin {

bool DecodeCedarOctoSample(const std::uint8_t* f, std::size_t length, const LoggerState& state, ReadingRow& row) {
  if (length != 37) return false;
  // The reported count is capped at MaxChannels before it drives the loop.
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  for (std::size_t ch = 0; ch < channels; ++ch) row[ch] = Tenths(ReadU16(f + 16 + 2 * ch));
  return true;
}

}  // namespace tarvin
