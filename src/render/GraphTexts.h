#pragma once
#include <QString>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// "%s Logs Graph (SN:...)" with the logger name and serial number.
QString GraphTitleText(const LoggerState& state);
// "YYYY-MM-DD hh:mm:ss", "hh:mm:ss" and "YYYY-MM-DD" from a stored time stamp.
QString StampDateTime(const TimeStamp& stamp);
QString StampTime(const TimeStamp& stamp);
QString StampDate(const TimeStamp& stamp);
// A statistic with 3, 2 or otherwise 1 decimals ("%4.3f", "%4.2f", "%4.1f").
QString StatisticText(float value, std::int32_t decimals);
// Header name cell of channel slot c: its configured name on eight-channel
// loggers and type 39, else "Sensor n".
QString SensorName(const LoggerState& state, int channel);

}  // namespace tarvin::render
