#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "core/state/ChannelLimits.h"
#include "core/state/FamilyRecords.h"
#include "core/state/Limits.h"

namespace tarvin {

// The logger's configuration as last read or edited. The widths are those of
// the configuration blocks; the blocks of each family say which fields they
// fill. Add new shared fields to the section they belong to; a field only
// one family has goes into that family's record (FamilyRecords.h).
struct LoggerConfig {
  // Intervals and storage.
  std::uint8_t SamplingInterval = 0;  // seconds; some families: realtime refresh
  std::uint32_t LogInterval = 0;      // seconds
  std::uint32_t LogCount = 0;
  std::uint32_t LogCapacity = 0;
  std::uint8_t ManualLogCount = 0;

  // Run state and power.
  // LastModeSent (the Birch block keeps its mode byte there) is in LinkState.
  std::uint8_t BatteryLow = 0;    // 0 normal, otherwise low
  std::uint8_t DeleteAfterDownload = 0;

  // Start and stop.
  std::uint8_t DelayedStart = 0;  // 1 start after StartDelay
  std::uint8_t StopWhenFull = 0;  // 0 overwrite the oldest (FIFO)
  std::uint32_t StartDelay = 0;   // seconds
  std::uint8_t StartMode = 0;     // 0 button / at once, 1 delayed, 2 timed (PDF-data: 0..5)
  // StartMode 1: delay in seconds; 2: start time as the decimal number HHMMSS.
  std::uint32_t StartParameter = 0;

  // Switches.
  std::uint8_t AlarmEnabled = 0;
  std::uint8_t DisplayOff = 0;   // 0 display on
  std::uint8_t PowerSaving = 0;  // 1 power saving
  std::uint8_t TemperatureUnit = 0;  // 0 Fahrenheit, anything else Celsius (panes store 1)

  // Per channel, in the channel's unit.
  std::array<float, MaxChannels> ChannelOffsets{};
  // The limits the setup pane showed after the last configuration read, and
  // the logger they were read from (zero bytes: none read this connection).
  std::array<std::optional<ChannelLimits>, MaxChannels> ReadLimits{};
  std::array<char, 10> ReadLimitsSerial{};

  // What only one family has, in records the families define.
  FamilyRecords FamilyOwned;
};

}  // namespace tarvin
