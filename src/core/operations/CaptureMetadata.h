#pragma once
#include "core/base/LocalTime.h"
#include "core/state/RecordMetadata.h"

namespace tarvin {

struct LoggerState;

// The metadata of readings just taken from the logger in view at `now`: the
// computer's time zone, this program, the logger's identity and the limits
// read from it over this connection.
RecordMetadata DescribeCapture(const LoggerState& state, const LocalTime& now);

// The computer's time zone: TZ, else the zone /etc/localtime links to, else
// the abbreviation the C library gives for `at`.
std::string LocalZoneName(std::time_t at);

}  // namespace tarvin
