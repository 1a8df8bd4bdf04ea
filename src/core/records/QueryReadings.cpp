/*
 * Cuts the open record down to a time window. A query reloads the file first, so it searches the
 * whole record and not what an earlier query left, then finds both ends by scanning the stamps and
 * passes the indexes to the zoom. When no match is returned, the reload has already replaced the
 * readings in the state.
 */
#include "core/records/QueryReadings.h"

#include "core/records/RecordFileReader.h"
#include "core/state/LoggerState.h"
#include "core/view/ZoomToReadings.h"

namespace tarvin {
namespace {

constexpr std::int32_t EarliestDate = 10000001;

// The value of the leading digits, as the time stamps are read (0 when none).
std::int32_t LeadingInteger(std::string_view text) {
  std::int32_t value = 0;
  for (const char c : text) {
    // Stops after nine significant digits, so the largest value, 999999999, fits in 32 bits.
    if (c < '0' || c > '9' || value > 99999999) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

QueryMoment MomentOf(const TimeStamp& stamp) {
  const std::string_view text(stamp.data(), stamp.size());
  // The stamp 20240131093000 gives date 20240131 and time 93000.
  return {LeadingInteger(text.substr(0, 8)), LeadingInteger(text.substr(8, 6))};
}

bool AtOrAfter(const QueryMoment& a, const QueryMoment& b) {
  return a.date != b.date ? a.date > b.date : a.time >= b.time;
}

// The index of the first reading from `from` on stamped at or after `moment`.
std::int32_t FirstAtOrAfter(const LoggerState& state, std::int32_t from, const QueryMoment& moment) {
  for (std::int32_t i = from; i < state.ReadingCount; ++i) {
    if (AtOrAfter(MomentOf(state.ReadingTimes[static_cast<std::size_t>(i)]), moment)) return i;
  }
  return state.ReadingCount;
}

}  // namespace

std::int32_t QueryDateFromText(std::string_view text) { return text.size() == 8 ? LeadingInteger(text) : 0; }

bool QueryDatesChosen(const QueryMoment& start, const QueryMoment& end) {
  return start.date >= EarliestDate && end.date >= EarliestDate && end.date >= start.date;
}

QueryResult QueryReadings(LoggerState& state, const QueryMoment& start, const QueryMoment& end) {
  const Result<LoadedRecord> loaded = RecordFileReader(state, false);
  if (!loaded) return {QueryStatus::LoadFailed, loaded.error(), 0, 0};
  const std::int32_t first = FirstAtOrAfter(state, 0, start);
  // Also taken when the file holds no readings, as both sides are then 0.
  if (first == state.ReadingCount) return {QueryStatus::NoMatch, std::string(NoMatchedLogsMessage), 0, 0};
  // Starting at first keeps last from falling below it, even when end is before start.
  const std::int32_t last = FirstAtOrAfter(state, first, end);
  if (first == 0 && last == 0) return {QueryStatus::NoMatch, std::string(NoMatchedLogsMessage), 0, 0};
  ZoomToReadings(state, first, last);
  return {QueryStatus::Kept, {}, first, last};
}

}  // namespace tarvin
