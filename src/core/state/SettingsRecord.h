#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvin {

struct LoggerState;

// tarvin.ini: a fixed 1,024-byte binary record (not a text file despite its name).
inline constexpr std::size_t SettingsRecordSize = 1024;
// The data folder path must leave room for its 0x01 terminator in the record.
inline constexpr std::size_t MaxStoredDataFolderBytes = SettingsRecordSize - 13;

using SettingsRecord = std::array<std::uint8_t, SettingsRecordSize>;

// Port 3, 19,200 baud, dew point and combined mode on, high/low lines off,
// delete question on, Excel comma off, the given data folder.
void ApplySettingsDefaults(LoggerState& state, const std::string& defaultDataFolder);

// Takes every field from the record unchecked. Bytes missing from a short
// record read as zero. Never reads past the given bytes nor past 1,024.
void DecodeSettingsRecord(LoggerState& state, std::span<const std::uint8_t> bytes,
                          const std::string& defaultDataFolder);

// Nothing when DataFolder cannot be stored: longer than 1,011 bytes, or it
// holds the 0x01 byte that would end it early. A DataFolder equal to
// `defaultDataFolder` is stored as the empty path, which reads back as the
// default.
std::optional<SettingsRecord> EncodeSettingsRecord(const LoggerState& state,
                                                   std::string_view defaultDataFolder = {});

}  // namespace tarvin
