/*
 * Appends logger records to the reading table in LoggerState, where ReadingCount marks the next
 * free slot of the parallel time and value arrays. DecodeRecords turns raw bytes into readings,
 * AppendReading stores one made elsewhere, and MoveLastReadings reorders what is stored. Each cuts
 * Envelope and Seconds back to the first index it may change, so neither keeps entries for
 * replaced readings.
 */
#include "core/operations/RecordDecoding.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/operations/RecordTime.h"
#include "core/state/LoggerState.h"

namespace tarvin {

void DecodeOutcome::Merge(const DecodeOutcome& other) {
  added += other.added;
  tableFull = tableFull || other.tableFull;
  truncated = truncated || other.truncated;
  emptyPacket = emptyPacket || other.emptyPacket;
  unreadBytes += other.unreadBytes;
  packets.Merge(other.packets);
  invalidStartTimes += other.invalidStartTimes;
  invalidTimes += other.invalidTimes;
  // Packet numbers are joined in call order and not deduplicated, so merge the outcomes in stream
  // order.
  failedPackets.insert(failedPackets.end(), other.failedPackets.begin(), other.failedPackets.end());
  rejectedPackets += other.rejectedPackets;
  skippedBytes += other.skippedBytes;
}

bool AppendReading(LoggerState& state, const TimeStamp& time, const ReadingRow& row) {
  if (state.ReadingCount < 0) state.ReadingCount = 0;
  const auto index = static_cast<std::size_t>(state.ReadingCount);
  if (index >= MaxReadings) return false;
  state.Envelope.Truncate(index);
  state.Seconds.Truncate(index);
  state.ReadingTimes[index] = time;
  state.ReadingValues[index] = row;
  ++state.ReadingCount;
  return true;
}

void MoveLastReadings(LoggerState& state, std::int32_t first, std::int32_t at) {
  const std::int32_t count = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  const std::int32_t from = std::clamp(first, 0, count);
  const std::int32_t to = std::clamp(at, 0, from);
  // Nothing moves when the block is empty or already in place, and Envelope and Seconds then stay
  // whole.
  if (to == from || from == count) return;
  state.Envelope.Truncate(static_cast<std::size_t>(to));
  state.Seconds.Truncate(static_cast<std::size_t>(to));
  // With 10 readings, first 7 and at 4, readings 7 to 9 land at 4 to 6 and the old 4 to 6 follow
  // at 7 to 9. Times and values must rotate alike to stay paired.
  std::rotate(state.ReadingTimes.begin() + to, state.ReadingTimes.begin() + from, state.ReadingTimes.begin() + count);
  std::rotate(state.ReadingValues.begin() + to, state.ReadingValues.begin() + from,
              state.ReadingValues.begin() + count);
}

DecodeOutcome DecodeRecords(LoggerState& state, const std::uint8_t* records, std::size_t available,
                            std::size_t count, const LogRecordLayout& layout) {
  DecodeOutcome outcome;
  if (state.ReadingCount < 0) state.ReadingCount = 0;
  // Rounds down, so a partial last record is never read: 50 bytes of 8-byte records give 6.
  // recordBytes must not be zero.
  const std::size_t whole = available / layout.recordBytes;
  if (count > whole) {
    outcome.truncated = true;
    count = whole;
  }
  state.Envelope.Truncate(static_cast<std::size_t>(state.ReadingCount));
  state.Seconds.Truncate(static_cast<std::size_t>(state.ReadingCount));
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* record = records + i * layout.recordBytes;
    // Filtered records are passed over before the capacity check, so they never set tableFull.
    if (layout.keep && !layout.keep(record)) continue;
    if (static_cast<std::size_t>(state.ReadingCount) >= MaxReadings) {
      outcome.tableFull = true;
      break;
    }
    const auto index = static_cast<std::size_t>(state.ReadingCount);
    // A rejected stamp is still written to this slot, but the count stays put, so the next record
    // overwrites it.
    if (!FormatRecordTime(ReadU32(record), layout.clampTime, state.ReadingTimes[index])) {
      ++outcome.invalidTimes;
      continue;
    }
    ReadingRow& row = state.ReadingValues[index];
    // The slot may hold an older reading, so it is cleared before the decoder fills it.
    row = {};
    if (layout.decode) layout.decode(record, state, row);
    ++state.ReadingCount;
    ++outcome.added;
  }
  return outcome;
}

}  // namespace tarvin
