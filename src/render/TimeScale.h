#pragma once
#include <QString>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin::render {

// Seconds of a stored local time stamp on a uniform scale (no daylight
// saving jumps: the logger's own clock does not jump either). Non-digits
// count as 0.
std::int64_t StampSeconds(const TimeStamp& stamp);

// "%02d:%02d:%02d" and "%04d-%02d-%02d" of a time on the same scale.
QString SecondsTime(std::int64_t seconds);
QString SecondsDate(std::int64_t seconds);

}  // namespace tarvin::render
