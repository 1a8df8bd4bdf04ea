/*
 * Derives the channel setup from the logger's family and, for Willow alone, from its device type
 * code as well: type 51 gets UniversalInputs, type 52 None.
 */
#include "core/logger/ChannelSetupKind.h"

#include "core/state/LoggerState.h"

namespace tarvin {

ChannelSetupKind ChannelSetupOf(const LoggerState& state) {
  switch (state.LoggerFamily) {
    case Family::Birch: return ChannelSetupKind::BirchChannels;
    case Family::WillowD: return ChannelSetupKind::UniversalInputs;
    case Family::Willow:
      // Types 51 and 53 are the universal-input Willow loggers.
      if (state.DeviceTypeCode == 51 || state.DeviceTypeCode == 53) return ChannelSetupKind::UniversalInputs;
      return ChannelSetupKind::None;
    default: return ChannelSetupKind::None;
  }
}

}  // namespace tarvin
