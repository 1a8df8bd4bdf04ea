#pragma once
#include "core/base/AuditEvent.h"
#include "core/config/PaneModel.h"

namespace tarvin {

struct LoggerState;

// The audit event of a configuration write: every item whose shown value
// differs between the pane as the logger's configuration was read and as
// it is written, by caption, with its old and new value.
AuditEvent ConfigWriteEvent(const PaneModel& read, const PaneModel& written, const LoggerState& state);

}  // namespace tarvin
