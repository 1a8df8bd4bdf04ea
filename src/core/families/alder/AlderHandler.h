#pragma once
#include "core/session/FamilyHandler.h"
#include "core/families/StreamGroupHandler.h"

namespace tarvin {

// The boxes of Alder, AlderB and Rowan, which word their outcomes alike.
inline constexpr StreamGroupHandler::Texts AlderTexts{
    .logsDeleted = {"Succeeded to delete old logs.", "Communication errorr, code 07.", MessageStyle::Box},
    .timeSet = {"Succeeded to setup logger time.", "Failed to synchronize time to the logger.", MessageStyle::Box},
};

// Alder and AlderB share one handler.
const FamilyHandler& AlderHandler();

}  // namespace tarvin
