#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvin {

struct LoggerState;

// Eight-channel loggers and type 39 give each channel a name of its own.
constexpr bool ChannelsHaveNames(std::uint32_t channelCount, std::uint16_t deviceTypeCode) {
  constexpr std::uint16_t NamedChannelsDeviceType = 39;
  return channelCount == 8 || deviceTypeCode == NamedChannelsDeviceType;
}

// How a channel is called wherever it is shown (graph, data list,
// statistics, reports, dialogs), as UTF-8, so that one channel reads the same
// in every place and whether its readings came from the logger or a file.

// Its own name on loggers whose channels have names, else "Sensor N".
std::string ChannelName(const LoggerState& state, std::size_t channel);

// Its long label, "Temp(oC)": a file keeps only the short unit text, which
// gives back the label of the channel's kind when it is that kind's unit.
std::string ChannelLabel(const LoggerState& state, std::size_t channel);

// The label alone when it tells the channel from the others, else
// "name-label" ("Room-Temp(oC)", "Sensor 3-Temp(oC)").
std::string ChannelCaption(const LoggerState& state, std::size_t channel);

}  // namespace tarvin
