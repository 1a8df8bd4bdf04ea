#pragma once
#include <cstddef>
#include <cstdint>

#include "core/state/ChannelCaption.h"

namespace tarvin {

// Record files come in two layouts. The current one carries the device type
// (four equal words) and, for 8-channel or type-39 loggers, channel names;
// the earlier one has neither and is what the document's Save still writes.
enum class RecordLayout { Current, Earlier };

inline constexpr std::size_t RecordNameSize = 24;
inline constexpr std::size_t RecordFirmwareSize = 5;
inline constexpr std::size_t RecordSerialSize = 10;
inline constexpr std::size_t RecordTypeWordCount = 4;
inline constexpr std::size_t RecordUnitSize = 8;

// Whether the current layout stores channel names instead of kind bytes:
// for the loggers whose channels have names.
constexpr bool StoresChannelNames(std::uint32_t channelCount, std::uint16_t deviceTypeCode) {
  return ChannelsHaveNames(channelCount, deviceTypeCode);
}

// Bytes of one stored reading: the 14-digit time stamp, then one float per channel.
constexpr std::size_t RecordRowSize(std::uint32_t channelCount) { return 14 + 4 * std::size_t{channelCount}; }

}  // namespace tarvin
