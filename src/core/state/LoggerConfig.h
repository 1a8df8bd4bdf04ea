#pragma once
#include <array>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {

// The logger's configuration as last read or edited.
struct LoggerConfig {
  std::int32_t SamplingInterval = 0;
  std::int32_t LogInterval = 0;
  std::int32_t LogCount = 0;
  std::int32_t LogCapacity = 0;
  std::int32_t TemperatureUnit = 0;
  std::int32_t StartMode = 0;
  std::int32_t StartParameter = 0;
  std::int32_t StopWhenFull = 0;
  std::int32_t AlarmEnabled = 0;
  std::int32_t DisplayOff = 0;
  std::int32_t PowerSaving = 0;
  std::array<float, MaxChannels> ChannelOffsets{};
};

}  // namespace tarvin
