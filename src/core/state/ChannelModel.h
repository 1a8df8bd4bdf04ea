#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state/Limits.h"

namespace tarvin {

// How the channels of the logger or record in view are laid out. Texts are
// code page 936 bytes, kept exactly as stored.
struct ChannelModel {
  std::uint32_t ChannelCount = 0;
  std::array<std::uint8_t, MaxChannels> ChannelKinds{};
  std::array<std::uint8_t, MaxChannels> ChannelShown{};
  std::array<std::string, MaxChannels> UnitText;
  std::array<std::string, MaxChannels> UnitLabel;
  std::array<std::int32_t, MaxChannels> Decimals{};
  std::array<std::string, MaxChannels> ChannelNames;
  std::array<std::int32_t, MaxChannels> AlarmHigh{};
  std::array<std::int32_t, MaxChannels> AlarmLow{};
  // The user unit texts 1..3 that kinds 17..19 copy.
  std::array<std::string, 3> UserUnitTexts;
};

}  // namespace tarvin
