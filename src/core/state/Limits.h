#pragma once
#include <array>
#include <cstddef>

namespace tarvin {

// Sizes of the fixed tables every producer of readings and frames must respect.
inline constexpr std::size_t MaxChannels = 8;
inline constexpr std::size_t MaxReadings = 140000;
inline constexpr std::size_t FrameBufferSize = 1536;
inline constexpr std::size_t DownloadBufferSize = 2 * 1024 * 1024;
inline constexpr std::size_t TimeStampLength = 14;

// YYYYMMDDhhmmss in the logger's local time, no terminator.
using TimeStamp = std::array<char, TimeStampLength>;

}  // namespace tarvin
