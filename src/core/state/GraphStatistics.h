#pragma once
#include <array>
#include <cstdint>

#include "core/state/Limits.h"
#include "core/state/ReadingEnvelope.h"
#include "core/state/ReadingSeconds.h"

namespace tarvin {

enum DisplayMode : std::int32_t {
  CommonAxis = 3,
  SplitBands = 4,
  ThCombined = 5,
};

// Written only by RecomputeGraphStatistics; read by the graph and every export.
struct GraphStatistics {
  std::array<float, MaxChannels> maximum{};
  std::array<float, MaxChannels> minimum{};
  std::array<float, MaxChannels> average{};
  std::int32_t displayMode = 0;
  std::int32_t axisTop = 0;
  std::int32_t axisBottom = 0;
  std::int32_t axisStep = 0;
  std::array<std::int32_t, MaxChannels> channelAxisTop{};
  std::array<std::int32_t, MaxChannels> channelAxisBottom{};
  std::array<std::int32_t, MaxChannels> channelAxisStep{};
  std::int32_t humidityTop = 0;
  std::int32_t humidityBottom = 0;
  std::int32_t humidityStep = 0;
  std::uint32_t headerChannelCount = 0;
};

struct GraphFrame {
  GraphStatistics Statistics;
  // Set when the readings changed without a recompute; the next drawing runs it.
  bool RecomputePending = false;
  // Block extents of the readings, kept with the statistics; a drawing uses
  // them only while they cover exactly the ReadingCount readings.
  ReadingEnvelope Envelope;
  // The readings' stamps in seconds, kept and used the same way.
  ReadingSeconds Seconds;
};

}  // namespace tarvin
