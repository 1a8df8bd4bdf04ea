#pragma once
#include <ctime>

#include "core/operations/LogTime.h"

namespace tarvin {

// Seconds since the epoch of a wall-clock time in the computer's time zone,
// and back: the arithmetic behind evenly spaced readings.
std::time_t LocalSeconds(const LogTimeFields& fields);
LogTimeFields LocalFields(std::time_t seconds);

}  // namespace tarvin
