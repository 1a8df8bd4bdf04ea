#pragma once
#include <cstdint>
#include <string>

#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// A reading or statistic as the report prints it: "%3.3f", "%3.2f", "%3.1f"
// or "%3.0f" by the channel's decimals. NaN and infinities print as "nan",
// "inf" and "-inf". Appends to `out`, which the table reuses for every row.
void AppendReportValue(std::string& out, float value, std::int32_t decimals);
std::string ReportValueText(float value, std::int32_t decimals);

// "YYYY-MM-DD hh:mm:ss". A byte of the stamp that is not printable ASCII
// prints as '?', so a damaged file cannot bring other characters in.
void AppendReportTime(std::string& out, const TimeStamp& stamp);

// The readings the report covers: the count in view, never past the
// readings table.
std::int32_t ReportReadingCount(const LoggerState& state);

// The logger name as stored: up to its first zero byte or 0xFF (unset).
std::string ReportLoggerName(const LoggerState& state);
// The ten serial number bytes without trailing zero bytes.
std::string ReportSerialNumber(const LoggerState& state);

enum class ReportStatistic { Minimum, Maximum, Mean };

// One summary line over the channels in order: each channel's value in its
// format and "(unit)", joined by '/', e.g. "21.5(oC)/48.0(%RH)". Code page
// 936 bytes (the unit texts are stored so).
std::string ReportStatisticLine(const LoggerState& state, ReportStatistic which);

}  // namespace tarvin::render
