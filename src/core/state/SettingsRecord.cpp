/*
 * Converts the settings between LoggerState and the fixed record in memory, without reading or
 * writing files. DecodeSettingsRecord and EncodeSettingsRecord share the offsets below, so a
 * change of layout must suit both. They also need the same default data folder: the encoder leaves
 * out a path equal to it, and the decoder puts its own default in that place.
 */
#include "core/state/SettingsRecord.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Byte offsets in the record.
constexpr std::size_t PortOffset = 0;
// Four bytes, 1 to 4, which is why the next field starts at 5.
constexpr std::size_t BaudOffset = 1;
constexpr std::size_t ReservedOffset = 5;
constexpr std::size_t ShowDewPointOffset = 6;
constexpr std::size_t ShowTHCombinedOffset = 7;
constexpr std::size_t ShowHighLowLinesOffset = 8;
constexpr std::size_t ShowDeleteAfterSyncOffset = 9;
constexpr std::size_t ExcelCommaOffset = 10;
constexpr std::size_t PathMarkerOffset = 11;
// The path area runs to the end of the record: at most 1,011 path bytes at 12 to 1022, and the
// terminator no later than 1023.
constexpr std::size_t PathOffset = 12;
constexpr std::uint8_t PathFollows = 1;
constexpr std::uint8_t PathTerminator = 0x01;

}  // namespace

// Sets just the fields the binary record holds; those kept in the text settings file are not
// touched.
void ApplySettingsDefaults(LoggerState& state, const std::string& defaultDataFolder) {
  state.PortNumber = 3;
  state.BaudRate = 19200;
  state.ReservedSettingsByte = 10;
  state.ShowDewPoint = 1;
  state.ShowTHCombined = 1;
  state.ShowHighLowLines = 0;
  state.ShowDeleteAfterSync = 1;
  state.ExcelComma = 0;
  state.DataFolder = defaultDataFolder;
}

void DecodeSettingsRecord(LoggerState& state, std::span<const std::uint8_t> bytes,
                          const std::string& defaultDataFolder) {
  // A short file reads as if padded with zeros.
  SettingsRecord record{};
  // Bounded by both sizes: 12 input bytes fill offsets 0 to 11 and leave the path area zero, while
  // input beyond 1,024 bytes is ignored.
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());

  state.PortNumber = record[PortOffset];
  state.BaudRate = ReadS32(record.data() + BaudOffset);
  state.ReservedSettingsByte = record[ReservedOffset];
  state.ShowDewPoint = record[ShowDewPointOffset];
  state.ShowTHCombined = record[ShowTHCombinedOffset];
  state.ShowHighLowLines = record[ShowHighLowLinesOffset];
  state.ShowDeleteAfterSync = record[ShowDeleteAfterSyncOffset];
  state.ExcelComma = record[ExcelCommaOffset];

  // Set before the path is looked at, so both early returns below leave the default folder in
  // place.
  state.DataFolder = defaultDataFolder;
  if (record[PathMarkerOffset] != PathFollows) return;
  const auto pathBegin = record.begin() + PathOffset;
  // The search ends at offset 1023 at the latest, so a path without a terminator is taken as 1,011
  // bytes and nothing outside the record is read.
  const auto pathLimit = pathBegin + MaxStoredDataFolderBytes;
  // A zero byte ends it as well: no path holds one, and a short file is
  // padded with zeros.
  const auto pathEnd =
      std::find_if(pathBegin, pathLimit, [](std::uint8_t b) { return b == PathTerminator || b == 0; });
  // An empty path means the default folder, never the working directory.
  if (pathEnd == pathBegin) return;
  state.DataFolder.assign(pathBegin, pathEnd);
  // Everyone appends file names to DataFolder; keep its closing separator.
  if (!state.DataFolder.empty() && state.DataFolder.back() != '/') state.DataFolder.push_back('/');
}

std::optional<SettingsRecord> EncodeSettingsRecord(const LoggerState& state, std::string_view defaultDataFolder) {
  // The comparison is exact text, so "/data" and "/data/" count as different folders. Because a
  // default folder is stored as empty, a later load with another default follows that one.
  const std::string_view folder =
      state.DataFolder == defaultDataFolder ? std::string_view{} : std::string_view(state.DataFolder);
  if (folder.size() > MaxStoredDataFolderBytes) return std::nullopt;
  if (folder.find(static_cast<char>(PathTerminator)) != std::string_view::npos) return std::nullopt;

  SettingsRecord record{};
  // Each of these fields has a single byte, so only values from 0 to 255 read back unchanged.
  record[PortOffset] = static_cast<std::uint8_t>(state.PortNumber);
  // 19200 is 0x4B00 and is stored as the bytes 00 4B 00 00. The mask below keeps 24 bits, so rates
  // up to 16,777,215 survive.
  const auto baud = static_cast<std::uint32_t>(state.BaudRate);
  // The top byte stays zero, as the original writers leave it.
  StoreLittleEndian(baud & 0xFFFFFFu, record.data() + BaudOffset);
  record[ReservedOffset] = state.ReservedSettingsByte;
  record[ShowDewPointOffset] = static_cast<std::uint8_t>(state.ShowDewPoint);
  record[ShowTHCombinedOffset] = static_cast<std::uint8_t>(state.ShowTHCombined);
  record[ShowHighLowLinesOffset] = static_cast<std::uint8_t>(state.ShowHighLowLines);
  record[ShowDeleteAfterSyncOffset] = static_cast<std::uint8_t>(state.ShowDeleteAfterSync);
  record[ExcelCommaOffset] = static_cast<std::uint8_t>(state.ExcelComma);
  // Set for an empty path as well; the decoder then meets the terminator at the first path byte
  // and keeps the default.
  record[PathMarkerOffset] = PathFollows;
  std::copy(folder.begin(), folder.end(), record.begin() + PathOffset);
  // The length check above makes room for this byte: a folder of 1,011 bytes puts it at 12 + 1011
  // = 1023, the last one.
  record[PathOffset + folder.size()] = PathTerminator;
  return record;
}

}  // namespace tarvin
