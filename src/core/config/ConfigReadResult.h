#pragma once
#include <optional>
#include <string_view>

#include "core/session/Host.h"
#include "core/session/Pane.h"

namespace tarvin {

class Engine;

// The read a family starts once its block was taken (a refresh interval or
// temperature unit kept apart, an accessory's setup); null: none.
using ConfigFollowUp = void (*)(Engine& engine);

// The outcome of decoding one configuration reply. A rejected reply leaves
// LoggerState as it was and carries the family's message.
struct ConfigReadResult {
  std::optional<Pane> refresh;  // the setup pane to refill
  std::string_view message;     // empty when the block was taken
  MessageStyle style = MessageStyle::Box;
  ConfigFollowUp followUp = nullptr;

  bool Rejected() const { return !message.empty(); }

  static ConfigReadResult Refresh(Pane pane, ConfigFollowUp next = nullptr) {
    return ConfigReadResult{pane, {}, MessageStyle::Box, next};
  }
  static ConfigReadResult Reject(std::string_view text, MessageStyle style) {
    return ConfigReadResult{std::nullopt, text, style, nullptr};
  }
  // Nothing decoded and nothing said.
  static ConfigReadResult Ignore() { return ConfigReadResult{}; }
};

}  // namespace tarvin
