/*
 * Builds an audit event under the logger's serial number, which ends at its first null byte, or
 * fills the whole field when it has none.
 */
#include "core/operations/LoggerAudit.h"

#include <algorithm>

#include "core/base/Cp936.h"
#include "core/state/LoggerState.h"

namespace tarvin {

AuditEvent LoggerAuditEvent(const LoggerState& state, std::string action, std::string details) {
  const auto end = std::find(state.SerialNumber.begin(), state.SerialNumber.end(), '\0');
  const std::string serial(state.SerialNumber.begin(), end);
  return {std::move(action), ShownText(serial), std::move(details), {}};
}

}  // namespace tarvin
