#pragma once
#include <string_view>

#include "core/base/AuditEvent.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

struct LoggerState;

// The audit events of accessory writes ("accessory-write"): which accessory
// and, where the session holds what was read, the old and new settings.
// The WiFi key never appears: only whether it changes.
AuditEvent GsmWriteEvent(const LoggerState& state, const GsmSettings& written);
AuditEvent GprsWriteEvent(const LoggerState& state, const GprsSettings& written);
AuditEvent WifiWriteEvent(const LoggerState& state, const WifiSettings& written);
// An accessory whose write the details only name ("co2-calibration", "channels").
AuditEvent AccessoryWriteEvent(const LoggerState& state, std::string_view accessory);

}  // namespace tarvin
