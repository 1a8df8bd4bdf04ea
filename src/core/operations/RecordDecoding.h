#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/operations/LogRecordLayout.h"
#include "core/operations/PacketTally.h"
#include "core/state/Readings.h"

namespace tarvin {

struct LoggerState;

// What one decoding step did, so the caller can tell the user.
struct DecodeOutcome {
  std::int32_t added = 0;
  // The reading table reached MaxReadings; later records were not stored.
  bool tableFull = false;
  // A record count or segment ran past the received bytes; the whole
  // records before that point were kept.
  bool truncated = false;
  // A stream packet announced 0 records but did not end where an empty
  // packet ends; decoding stopped there, leaving `unreadBytes` unread.
  bool emptyPacket = false;
  std::int32_t unreadBytes = 0;
  // The numbered packets decoded.
  PacketTally packets;
  // Segments whose start time was impossible and was replaced.
  std::int32_t invalidStartTimes = 0;
  // Records whose time stamp is no real date and time: left out, as a
  // damaged record gives one.
  std::int32_t invalidTimes = 0;
  // Packets whose check byte or end bytes were wrong but whose readings are
  // kept, and named: a stream's, which cannot be asked for again, by their
  // place in it (1 = first); a packet download's that the logger did not
  // send again, by their number.
  std::vector<std::uint32_t> failedPackets;
  // Packets that failed their check when sent and when asked for again;
  // their readings are left out.
  std::int32_t rejectedPackets = 0;
  // Stream bytes that formed no whole packet (a damaged record count, bytes
  // between packets), passed over to the next packet start.
  std::int32_t skippedBytes = 0;

  void Merge(const DecodeOutcome& other);
};

// Stores one reading after the last; false (and nothing stored) once the
// table holds MaxReadings.
bool AppendReading(LoggerState& state, const TimeStamp& time, const ReadingRow& row);

// Moves the readings stored last, from reading `first` on, to reading `at`
// (no later than `first`): those from `at` on follow them.
void MoveLastReadings(LoggerState& state, std::int32_t first, std::int32_t at);

// Decodes up to `count` records of `layout` starting at `records`, of which
// `available` bytes were received, and appends them to the readings.
DecodeOutcome DecodeRecords(LoggerState& state, const std::uint8_t* records, std::size_t available,
                            std::size_t count, const LogRecordLayout& layout);

}  // namespace tarvin
