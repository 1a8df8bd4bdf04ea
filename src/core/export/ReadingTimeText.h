#pragma once
#include <string_view>

#include "core/state/Limits.h"

namespace tarvin {

enum class ReadingTimeError { None, Date, Time };

// The time stamp of a reading from its date cell ("2024-01-05" or "2024/1/5",
// year first; a time after the date is ignored) and its time cell ("7:08:09"
// or "07:08"). Anything that is not a real date or time of day is refused
// rather than turned into a stamp that was never read.
ReadingTimeError ParseReadingTime(std::string_view date, std::string_view time, TimeStamp& stamp);

}  // namespace tarvin
