#pragma once
#include <string>

#include "core/base/AuditEvent.h"

namespace tarvin {

struct LoggerState;

// An audit event about the logger in view, named by its serial number as
// the program shows it; `details` is a JSON object text.
AuditEvent LoggerAuditEvent(const LoggerState& state, std::string action, std::string details = "{}");

}  // namespace tarvin
