#pragma once
#include <cstdint>

namespace tarvin {

struct LoggerState;

// Keeps readings first .. last - 1 (moved to the front; the others are gone
// until the file is reloaded) and recomputes the statistics. The range is
// limited to the readings present; an empty range changes nothing.
void ZoomToReadings(LoggerState& state, std::int32_t first, std::int32_t last);

}  // namespace tarvin
