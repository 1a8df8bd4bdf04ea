#pragma once
#include <cstdint>

#include "core/operations/DeviceOperationRules.h"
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

inline constexpr const char* DeleteQuestion = "Do you want to Delete all logs from memory?";
inline constexpr const char* DeleteQuestionLower = "Do you want to delete all logs from memory?";

// The delete most stream loggers share: the automatic logs, answered 'Z'
// within 2.6 s, sent three times at most.
inline std::optional<DeleteRule> CommonDelete(std::uint16_t) {
  return DeleteRule{DeleteQuestion, DeleteRequest::Auto, 90, 2600, 2, false};
}
inline constexpr DeviceOperationRules CommonOperations{CommonDelete};

}  // namespace tarvin
