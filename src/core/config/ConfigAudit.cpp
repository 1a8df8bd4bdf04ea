#include "core/config/ConfigAudit.h"

#include <nlohmann/json.hpp>

#include "core/base/Cp936.h"
#include "core/operations/LoggerAudit.h"

namespace tarvin {

AuditEvent ConfigWriteEvent(const PaneModel& read, const PaneModel& written, const LoggerState& state) {
  nlohmann::ordered_json changes = nlohmann::ordered_json::array();
  for (const PaneCategory& category : written.Categories()) {
    for (const PaneItem& item : category.items) {
      const PaneItem* before = read.Find(item.id);
      const std::string old = before != nullptr ? before->value : std::string();
      if (before != nullptr && old == item.value) continue;
      // An item the read did not show has no old value.
      const nlohmann::ordered_json oldValue =
          before != nullptr ? nlohmann::ordered_json(ShownText(old)) : nlohmann::ordered_json(nullptr);
      changes.push_back({{"item", ShownText(item.caption)}, {"old", oldValue}, {"new", ShownText(item.value)}});
    }
  }
  const nlohmann::ordered_json details = {{"changes", changes}};
  return LoggerAuditEvent(state, "config-write",
                          details.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace tarvin
