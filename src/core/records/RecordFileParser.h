#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/LargeMemory.h"
#include "core/base/Result.h"
#include "core/records/RecordLayout.h"
#include "core/state/Limits.h"

namespace tarvin {

// A record file checked from end to end but not yet applied: every view
// points into the file's bytes, which must outlive it. Parsing never touches
// LoggerState, so a bad file leaves the readings in view as they were.
struct ParsedRecordFile {
  RecordLayout layout = RecordLayout::Current;
  std::string_view loggerName;  // RecordNameSize bytes
  std::string_view firmware;    // RecordFirmwareSize bytes
  std::int32_t readingCount = 0;
  std::uint32_t channelCount = 0;
  std::int32_t displayMode = 0;
  std::uint16_t deviceTypeCode = 0;  // 0 for the earlier layout, which has none
  std::string_view serialNumber;     // RecordSerialSize bytes
  bool hasChannelNames = false;
  std::array<std::uint8_t, MaxChannels> kinds{};        // 0 when names are stored
  std::array<std::string_view, MaxChannels> names{};    // when hasChannelNames
  std::array<std::string_view, MaxChannels> units{};    // up to the first zero byte
  std::array<std::int32_t, MaxChannels> decimals{};
  std::string_view readings;  // readingCount rows of RecordRowSize(channelCount) bytes
  std::string_view afterReadings;  // the metadata trailer, when the file has one
};

// Parses a whole record file held in memory; the parsed fields view into
// `bytes`. A failure says what is wrong with the file (without the dialog's
// leading line break).
Result<ParsedRecordFile> ParseRecordFile(std::string_view bytes);

// Reads a whole record file and parses it; the parsed fields view into
// `bytes`, which are kept there. Files far larger than any record are refused
// unread.
Result<ParsedRecordFile> ReadRecordFile(const std::filesystem::path& file, LargeBuffer& bytes);

}  // namespace tarvin
