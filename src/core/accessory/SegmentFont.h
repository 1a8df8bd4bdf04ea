#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace tarvin {

// The Birch logger's LCD shows unit symbols on 14-segment digits; the
// program sends the lit segments itself.
inline constexpr std::size_t SegmentCount = 14;
using SegmentPattern = std::array<bool, SegmentCount>;

// Segment k of a character is lit when pattern[k]; characters without a
// shape (space included) light nothing.
SegmentPattern SegmentsOf(char c);

// The eleven segment bytes of the first two unit symbols (each padded with
// spaces to three characters), in the order the LCD's driver takes them.
inline constexpr std::size_t SegmentByteCount = 11;
std::array<std::uint8_t, SegmentByteCount> UnitSegmentBytes(std::string_view unit1, std::string_view unit2);

}  // namespace tarvin
