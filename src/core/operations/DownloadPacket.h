#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct LoggerState;

// A download packet: envelope and serial number, reply code, one unused
// byte, the packet total and number (16-bit little-endian), the record
// count, the records, then the check byte and the four end bytes.
inline constexpr std::size_t PacketTotalOffset = 16;
inline constexpr std::size_t PacketNumberOffset = 18;
inline constexpr std::size_t PacketRecordCountOffset = 20;
inline constexpr std::size_t PacketRecordsOffset = 21;
inline constexpr std::size_t PacketTrailerBytes = 5;

// Decodes one packet, as it was received, and appends its readings. A packet
// whose number is not above PacketNumber (a repeat) or that holds no records
// adds nothing; every new packet is tallied.
DecodeOutcome DecodePacketRecords(LoggerState& state, std::span<const std::uint8_t> packet,
                                  const LogRecordLayout& layout);

// Decodes the first DownloadByteCount bytes of DownloadBuffer as packets
// that follow each other; packet numbers do not steer the decoding, they are
// only tallied. A packet that announces no records is passed over when the
// next packet starts right after it; otherwise it ends the decoding, keeping
// what came before. A packet whose check byte or end bytes are wrong keeps
// its readings and is named in failedPackets; bytes that form no whole
// packet are passed over up to the next packet start (skippedBytes).
DecodeOutcome DecodePacketStream(LoggerState& state, const LogRecordLayout& layout);

// Decodes a packet the logger sent again (its shape already checked) and
// places its readings at reading `at`, before those of later packets.
DecodeOutcome DecodeResentPacket(LoggerState& state, std::span<const std::uint8_t> packet,
                                 const LogRecordLayout& layout, std::int32_t at);

}  // namespace tarvin
