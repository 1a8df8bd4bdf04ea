#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/config/ConfigRequest.h"
#include "core/config/RuleSets.h"

namespace tarvin {

class Engine;
struct LoggerState;

// How a write request is sent and what reply it waits for.
enum class SendMode { T1, T2, T3, T4 };

struct SendModeSettings {
  int replyTimerMs = 0;
  int retryCount = 0;
  std::string_view progressText;
  bool setsExpectedReply = false;
  std::uint8_t expectedReply = 0;  // when setsExpectedReply
};

const SendModeSettings& SettingsOf(SendMode mode);

// Builds the sealed write request from the edited state. A few layouts also
// record what they send (Rowan's temperature unit), hence the mutable state.
using WriteEncoder = std::function<std::vector<std::uint8_t>(LoggerState& state, const LocalTime& now)>;

// A write that goes through the logger's own link at once rather than as a
// request over the serial port; true when the logger took it.
using DirectWrite = std::function<bool(Engine& engine, const LocalTime& now)>;

// The write a pane runs for the logger in view.
struct WriteOperation {
  // Null: no rules, and the plain question.
  const WriteRules* rules = nullptr;
  SendMode mode = SendMode::T1;
  // Empty for the mass-storage logger, whose settings go through its own link.
  WriteEncoder encode;
  DirectWrite writeDirectly = nullptr;
};

}  // namespace tarvin
