/*
 * Maps each send mode to its fixed timer, retry count, progress text and expected reply.
 */
#include "core/config/WriteOperation.h"

namespace tarvin {
namespace {

constexpr std::string_view kSynchronizing = "Synchronizing the configuration to the logger...";
constexpr std::string_view kBeginToSet = "Begin to set new configuration to the logger...";

// The last 0 is a filler here because no expected reply is set, whereas in kT3 the 0 is itself the
// reply to expect.
constexpr SendModeSettings kT1{2600, 2, kSynchronizing, false, 0};
constexpr SendModeSettings kT2{3900, 2, kBeginToSet, true, 86};
constexpr SendModeSettings kT3{2600, 2, kSynchronizing, true, 0};
constexpr SendModeSettings kT4{2600, 2, kBeginToSet, true, 86};

}  // namespace

const SendModeSettings& SettingsOf(SendMode mode) {
  switch (mode) {
    case SendMode::T1: return kT1;
    case SendMode::T2: return kT2;
    case SendMode::T3: return kT3;
    case SendMode::T4: return kT4;
  }
  return kT1;
}

}  // namespace tarvin
