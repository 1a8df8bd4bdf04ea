#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvin {

struct LoggerState;

inline constexpr std::string_view SelectDateFirstMessage = "Please select date and time first.";
inline constexpr std::string_view NoMatchedLogsMessage = "No matched logs.";

// A point in time as the query compares it: date YYYYMMDD and time hhmmss as
// integers ("Please select date" or any text not of 8 characters is date 0).
struct QueryMoment {
  std::int32_t date = 0;
  std::int32_t time = 0;
};

// The date of a "From:"/"To:" date field: its integer value when the text has
// exactly 8 characters, else 0.
std::int32_t QueryDateFromText(std::string_view text);

// The Query button's check before querying: both dates chosen and the end
// date not before the start date. Times are not compared.
bool QueryDatesChosen(const QueryMoment& start, const QueryMoment& end);

enum class QueryStatus { Kept, NoMatch, LoadFailed };

struct QueryResult {
  QueryStatus status = QueryStatus::NoMatch;
  std::string message;  // the text to show unless Kept
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// Reloads the file in view and keeps the readings stamped from `start` up to,
// not including, `end`. When the window is empty but starts after reading 0,
// the whole file stays in view.
QueryResult QueryReadings(LoggerState& state, const QueryMoment& start, const QueryMoment& end);

}  // namespace tarvin
