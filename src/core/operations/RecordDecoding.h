#pragma once
#include <cstddef>
#include <cstdint>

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

  void Merge(const DecodeOutcome& other);
};

// Stores one reading after the last; false (and nothing stored) once the
// table holds MaxReadings.
bool AppendReading(LoggerState& state, const TimeStamp& time, const ReadingRow& row);

// Decodes up to `count` records of `layout` starting at `records`, of which
// `available` bytes were received, and appends them to the readings.
DecodeOutcome DecodeRecords(LoggerState& state, const std::uint8_t* records, std::size_t available,
                            std::size_t count, const LogRecordLayout& layout);

}  // namespace tarvin
