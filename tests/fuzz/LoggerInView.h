#pragma once
// A logger of the fuzzer's choosing, as identification and its configuration
// leave LoggerState: family, device type, channels and their kinds, options.
#include <memory>

#include "FuzzInput.h"
#include "core/families/alder/AlderSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin::fuzz {

inline void ChooseLogger(FuzzInput& in, LoggerState& state) {
  state.LoggerFamily = FamilyFrom(in.Byte());
  state.DeviceTypeCode = in.Byte();
  state.ChannelCount = 1 + in.Byte() % MaxChannels;
  for (auto& kind : state.ChannelKinds) kind = in.Byte() % 23;
  const std::uint8_t options = in.Byte();
  state.ShowDewPoint = options & 1;
  static constexpr int AlderModels[] = {10, 20, 30, 40, 50};
  AlderSettings::Of(state).Model = AlderModels[(options >> 1) % std::size(AlderModels)];
}

// One state for the whole run: it is large, and the decoders only read the
// bytes they are given and write readings from ReadingCount on.
inline LoggerState& SharedState() {
  static const std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  return *state;
}

// The shared state made afresh in place, as a new LoggerState, for inputs
// that run a whole session: allocating and faulting in its 6 MB anew for
// each input took far longer than the input itself.
inline LoggerState& FreshState() {
  LoggerState& state = SharedState();
  std::destroy_at(&state);
  std::construct_at(&state);
  return state;
}

}  // namespace tarvin::fuzz
