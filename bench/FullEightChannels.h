#pragma once
// The largest document: 140,000 readings of eight named temperature channels,
// all shown, one decimal each. The caller fills the time stamps and values.
#include <memory>
#include <string>

#include "core/state/LoggerState.h"

namespace tarvin {

inline std::unique_ptr<LoggerState> FullEightChannels() {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = MaxChannels;
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings);
  state->ShowDewPoint = 1;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    state->ChannelNames[c] = "Channel " + std::to_string(c + 1);
    state->UnitText[c] = "oC";
    state->Decimals[c] = 1;
    state->ChannelShown[c] = 1;
  }
  return state;
}

}  // namespace tarvin
