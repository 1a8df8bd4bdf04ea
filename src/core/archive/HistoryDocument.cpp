/*
 * Loads one record file into the state, then writes the newest readings of a longer history, a new
 * title and a new path over it. The load has to come first so that these later writes are the ones
 * that stay. A failed load returns before any of them is made.
 */
#include "core/archive/HistoryDocument.h"

#include <algorithm>
#include <cstring>

#include "core/archive/ArchiveTimes.h"
#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"

namespace tarvin {

Result<std::string> LoadHistoryDocument(LoggerState& state, const LoggerHistory& history,
                                        const std::filesystem::path& latestRecord) {
  const Result<LoadedRecord> loaded = LoadRecordDocument(state, latestRecord);
  if (!loaded) return Failure{loaded.error()};
  const std::size_t total = history.readings.size();
  const std::size_t kept = std::min(total, MaxReadings);
  // Index of the oldest reading kept, and so also the count left out: 12 readings with room for 10
  // give 2.
  const std::size_t first = total - kept;
  for (std::size_t i = 0; i < kept; ++i) {
    const HistoryReading& reading = history.readings[first + i];
    const std::string stamp = LocalStampText(reading.time, reading.utcOffsetSeconds);
    TimeStamp& time = state.ReadingTimes[i];
    // A stamp shorter than the field is padded with '0' and a longer one is cut; no terminating
    // NUL is added.
    time.fill('0');
    std::memcpy(time.data(), stamp.data(), std::min(stamp.size(), time.size()));
    state.ReadingValues[i] = reading.values;
  }
  state.ReadingCount = static_cast<std::int32_t>(kept);
  state.TotalReadingCount = state.ReadingCount + 1;
  state.OpenFileTitle = history.serial + " whole history";
  state.OpenFilePath = (latestRecord.parent_path() / (history.serial + "_history.trvd")).string();
  // Built from several files: there is no one original to convert.
  state.ConversionAllowed = 0;
  state.RecomputePending = true;
  std::string note = loaded.value().note;
  if (first > 0) {
    if (!note.empty()) note += ' ';
    note += "The oldest " + std::to_string(first) + " of " + std::to_string(total) +
            " readings are left out: a document holds " + std::to_string(MaxReadings) + ".";
  }
  return note;
}

}  // namespace tarvin
