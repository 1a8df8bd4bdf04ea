#pragma once
#include <cstdint>

#include "core/session/FamilyProfile.h"

namespace tarvin {

// Types 32 and 33 are the mass-storage models: their logs are not deleted
// over the serial link, whichever family their reply makes them.
inline bool OffersDelete(std::uint16_t deviceType) { return deviceType != 32 && deviceType != 33; }

// The two common sets of commands: delete only, and delete with realtime.
inline bool DeleteOnly(FamilyCommand command, std::uint16_t deviceType) {
  return command == FamilyCommand::Delete && OffersDelete(deviceType);
}

inline bool DeleteAndRealtime(FamilyCommand command, std::uint16_t deviceType) {
  return command == FamilyCommand::Realtime || DeleteOnly(command, deviceType);
}

}  // namespace tarvin
