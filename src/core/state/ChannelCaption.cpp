/*
 * Builds the UTF-8 texts a channel is shown under, from the channel fields stored in the state.
 * The caption puts the name before the label where the label alone is not enough. A channel index
 * of MaxChannels or more gives an empty string.
 */
#include "core/state/ChannelCaption.h"

#include <algorithm>

#include "core/base/Cp936.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

std::string StoredLabel(const LoggerState& state, std::size_t c) {
  // The scratch model's user unit texts are empty, so kinds 17 to 19, which copy them, fail the
  // match below.
  ChannelModel kindTexts;
  SetChannelUnits(kindTexts, state.ChannelKinds[c], 0);
  // User-defined kinds have no fixed texts: the channel's own stand.
  if (!kindTexts.UnitText[0].empty() && kindTexts.UnitText[0] == state.UnitText[c]) return kindTexts.UnitLabel[0];
  return state.UnitLabel[c].empty() ? state.UnitText[c] : state.UnitLabel[c];
}

bool HasOwnName(const LoggerState& state, std::size_t c) {
  return ChannelsHaveNames(state.ChannelCount, state.DeviceTypeCode) && !ShownText(state.ChannelNames[c]).empty();
}

}  // namespace

std::string ChannelName(const LoggerState& state, std::size_t channel) {
  if (channel >= MaxChannels) return {};
  if (HasOwnName(state, channel)) return ShownText(state.ChannelNames[channel]);
  return "Sensor " + std::to_string(channel + 1);
}

std::string ChannelLabel(const LoggerState& state, std::size_t channel) {
  if (channel >= MaxChannels) return {};
  return ShownText(StoredLabel(state, channel));
}

std::string ChannelCaption(const LoggerState& state, std::size_t channel) {
  if (channel >= MaxChannels) return {};
  const std::string label = ChannelLabel(state, channel);
  if (label.empty()) return ChannelName(state, channel);
  const std::size_t count = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  bool repeated = false;
  for (std::size_t other = 0; other < count && !repeated; ++other) {
    repeated = other != channel && ChannelLabel(state, other) == label;
  }
  // A channel's own name stays in front even when its label is unique. Two unnamed channels
  // labelled "Temp(oC)" become "Sensor 1-Temp(oC)" and "Sensor 2-Temp(oC)".
  if (!HasOwnName(state, channel) && !repeated) return label;
  return ChannelName(state, channel) + "-" + label;
}

}  // namespace tarvin
