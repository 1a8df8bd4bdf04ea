#pragma once
#include <cstdint>
#include <span>

#include "core/state/Limits.h"

namespace tarvin {

// The fields of the 32-bit time word that starts every logger record.
struct LogTimeFields {
  std::int32_t year = 2000;  // 2000 .. 2063
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// second = t & 63, minute = (t >> 6) & 63, hour = (t >> 12) & 31,
// day = (t >> 17) & 31, month = (t >> 22) & 15, year = 2000 + (t >> 26).
LogTimeFields DecodePackedLogTime(std::uint32_t word);

// The little-endian word at the start of `bytes` (0 when fewer than 4 bytes).
std::uint32_t ReadPackedLogTime(std::span<const std::uint8_t> bytes);

// "20%02d%02d%02d%02d%02d%02d" from the fields (always 14 digits for
// decoded fields).
TimeStamp FormatLogTime(const LogTimeFields& fields);

// Decode and format in one step.
TimeStamp PackedLogTimeStamp(std::uint32_t word);

// What a logger writes for a time: each field masked to its width. Written
// from the record layout (not as the inverse of the decoder) for the simulator.
std::uint32_t EncodePackedLogTime(const LogTimeFields& fields);

}  // namespace tarvin
