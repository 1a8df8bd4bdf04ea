#pragma once
// The largest download saved as a record file: 140,000 readings of eight
// channels, one a minute, as a logger with the serial BENCH00001 gives them.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "FullEightChannels.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/StampSeconds.h"

namespace tarvin {

// The readings start `startMinute` minutes after 2024-01-01 00:00 local time
// (UTC+1).
inline void WriteFullDownload(const std::filesystem::path& file, std::int64_t startMinute) {
  auto state = FullEightChannels();
  std::memcpy(state->SerialNumber.data(), "BENCH00001", 10);
  const std::int64_t start = StampSeconds(TimeStamp{'2', '0', '2', '4', '0', '1', '0', '1', '0', '0', '0', '0', '0', '0'});
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    const std::time_t at = static_cast<std::time_t>(start + (startMinute + static_cast<std::int64_t>(i)) * 60);
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    std::memcpy(state->ReadingTimes[i].data(), text, TimeStampLength);
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      state->ReadingValues[i][c] = static_cast<float>((i + c * 37) % 400) / 10.0f;
    }
  }
  RecordMetadata metadata;
  metadata.utcOffsetSeconds = 3600;
  metadata.downloadedAt = "20250101120000";
  for (std::size_t c = 0; c < MaxChannels; ++c) metadata.limits[c] = ChannelLimits{2.0, 30.0};
  state->FileMetadata = metadata;
  RecordFileWriter(*state, file);
}

}  // namespace tarvin
