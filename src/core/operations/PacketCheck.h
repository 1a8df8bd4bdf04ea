#pragma once
#include <cstddef>
#include <cstdint>

#include "core/operations/LogRecordLayout.h"

namespace tarvin {

// What is wrong with a download packet as it arrived.
enum class PacketFault {
  None,
  // Only the check byte disagrees with the bytes it covers: a damaged byte,
  // or a logger whose firmware computes it wrongly on long frames.
  CheckByte,
  // Not one whole packet: its start or end bytes are not a frame's, or its
  // records do not fill it.
  Shape,
};

// The length of a packet holding `count` records of `layout`.
std::size_t PacketLength(std::size_t count, const LogRecordLayout& layout);

// Checks the packet of `length` bytes at `packet`: its start and end bytes,
// its record count against its length, then its check byte. Records of a
// layout that knows only their time stamp may be longer than it says, but
// all of one length.
PacketFault CheckPacket(const std::uint8_t* packet, std::size_t length, const LogRecordLayout& layout);

}  // namespace tarvin
