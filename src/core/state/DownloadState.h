#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/state/Limits.h"

namespace tarvin {

struct DownloadState {
  std::int32_t PacketNumber = 0;
  std::int32_t PacketTotal = 0;
  std::int32_t DownloadByteCount = 0;
  std::array<std::uint8_t, DownloadBufferSize> DownloadBuffer{};
  std::string ProgressText;
  bool RealtimeRunning = false;
  // Day of the month of the last realtime sample, 0 = none.
  std::int32_t LastRealtimeDay = 0;
};

}  // namespace tarvin
