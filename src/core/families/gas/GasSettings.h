#pragma once
#include <array>
#include <cstdint>

#include "core/state/FamilyRecords.h"
#include "core/state/Limits.h"

namespace tarvin {

// The gas loggers' own configuration fields (reached with GasSettings::Of(state)),
// written by the Birch logger's gas layout too.
struct GasSettings : FamilyRecord<GasSettings> {
  std::uint32_t AuxInterval = 0;  // second interval of types 133, 134
  // Types 102, 103, 133, 134.
  std::uint8_t StartupValue = 0;
  std::uint8_t SwitchA = 0;
  std::uint8_t SwitchB = 0;
  // The real-valued limits of types 133, 134, in the channel's unit.
  std::array<float, MaxChannels> AlarmHighValue{};
  std::array<float, MaxChannels> AlarmLowValue{};
};

}  // namespace tarvin
