#pragma once
#include <optional>
#include <string_view>

#include "core/session/Host.h"
#include "core/session/Pane.h"

namespace tarvin {

// What a family's configuration reply handler does after a block arrived.
enum class ConfigFollowUp {
  None,
  RefreshIntervalRead,    // Spruce: ask for the realtime refresh interval
  TemperatureUnitRead,    // Larch types 145-147: ask for the unit byte
  BirchChannelSetupRead,  // Birch: read the channel setup
  UniversalInputRead,     // Willow 51/53 and WillowD, first block after connecting
};

// The outcome of decoding one configuration reply. A rejected reply leaves
// LoggerState as it was and carries the family's message.
struct ConfigReadResult {
  std::optional<Pane> refresh;  // the setup pane to refill
  std::string_view message;     // empty when the block was taken
  MessageStyle style = MessageStyle::Box;
  ConfigFollowUp followUp = ConfigFollowUp::None;

  bool Rejected() const { return !message.empty(); }

  static ConfigReadResult Refresh(Pane pane, ConfigFollowUp next = ConfigFollowUp::None) {
    return ConfigReadResult{pane, {}, MessageStyle::Box, next};
  }
  static ConfigReadResult Reject(std::string_view text, MessageStyle style) {
    return ConfigReadResult{std::nullopt, text, style, ConfigFollowUp::None};
  }
  // Nothing decoded and nothing said.
  static ConfigReadResult Ignore() { return ConfigReadResult{}; }
};

}  // namespace tarvin
