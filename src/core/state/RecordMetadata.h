#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {

// What a record file remembers beyond its readings: where and when they were
// taken and, when known, the logger's alarm limits. Texts are UTF-8.
struct RecordMetadata {
  // The computer's offset from UTC and its time zone when the readings were
  // taken, so their local time stamps can be placed on the UTC axis.
  std::int32_t utcOffsetSeconds = 0;
  std::string zone;
  std::string downloadedAt;  // YYYYMMDDhhmmss, local time
  std::string program;       // "Tarvin <version>"
  std::string model;
  std::string firmware;
  std::uint16_t deviceType = 0;
  // Limits of the channels whose configuration was read from the logger.
  std::array<std::optional<ChannelLimits>, MaxChannels> limits{};
  // Packets of the download that failed their check but whose readings were
  // kept (a stream cannot be asked for again, a logger asked again may not
  // answer), by their number (a stream's: their place in it).
  std::vector<std::uint32_t> failedPackets;

  bool HasLimits() const {
    for (const auto& channel : limits) {
      if (channel) return true;
    }
    return false;
  }
};

}  // namespace tarvin
