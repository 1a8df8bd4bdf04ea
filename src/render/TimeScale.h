#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "core/state/Limits.h"
#include "core/state/StampSeconds.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// The first reading in view stamped at or after `seconds` (ReadingCount when
// none is); the readings are taken to be in time order.
int FirstReadingAtOrAfter(const LoggerState& state, std::int64_t seconds);

// "%02d:%02d:%02d" and "%04d-%02d-%02d" of a time on the same scale.
QString SecondsTime(std::int64_t seconds);
QString SecondsDate(std::int64_t seconds);

}  // namespace tarvin::render
