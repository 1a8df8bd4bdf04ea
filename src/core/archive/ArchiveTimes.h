#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvin {

// The archive keeps UTC seconds and the offset of the local clock that made
// each time stamp; these turn them back into the texts the program shows.

// "YYYYMMDDhhmmss" of the local time `utc` + `offsetSeconds`.
std::string LocalStampText(std::int64_t utc, std::int32_t offsetSeconds);
// "YYYY-MM-DDThh:mm:ss+hh:mm" of the same moment.
std::string Iso8601Text(std::int64_t utc, std::int32_t offsetSeconds);
// The UTC seconds of a 14-digit local time of this computer's clock; none
// when the text is not 14 digits of a real date and time.
std::optional<std::int64_t> UtcOfLocalStamp(std::string_view stamp);
// Seconds east of UTC of this computer's clock at the local time whose
// digits, read as if they were UTC, give `uniformSeconds`.
std::int32_t LocalOffsetAt(std::int64_t uniformSeconds);

}  // namespace tarvin
