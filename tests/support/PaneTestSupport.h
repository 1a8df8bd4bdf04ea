#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/config/PaneModel.h"
#include "core/state/LoggerState.h"

namespace tarvin::test {

// "Category: 106 109r 107r" — each item's id, r when read-only, h when hidden.
inline std::vector<std::string> Layout(const PaneModel& model) {
  std::vector<std::string> lines;
  for (const PaneCategory& category : model.Categories()) {
    std::string line = category.name + ":";
    for (const PaneItem& item : category.items) {
      line += " " + std::to_string(item.id);
      if (item.readOnly) line += "r";
      if (item.hidden) line += "h";
    }
    lines.push_back(line);
  }
  return lines;
}

// The ids among `ids` that are shown (not hidden), each with r when read-only.
inline std::string Shown(const PaneModel& model, const std::vector<int>& ids) {
  std::string text;
  for (int id : ids) {
    const PaneItem* item = model.Find(id);
    if (item == nullptr || item->hidden) continue;
    if (!text.empty()) text += " ";
    text += std::to_string(id) + (item->readOnly ? "r" : "");
  }
  return text;
}

inline std::unique_ptr<LoggerState> LoggerOf(Family family, unsigned type, std::uint32_t channels) {
  auto state = std::make_unique<LoggerState>();
  state->LoggerFamily = family;
  state->DeviceTypeCode = static_cast<std::uint16_t>(type);
  state->ChannelCount = channels;
  return state;
}

}  // namespace tarvin::test
