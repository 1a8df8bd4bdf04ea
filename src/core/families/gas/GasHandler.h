#pragma once
#include "core/session/FamilyHandler.h"

namespace tarvin {

// Gas: packet downloads, except types 70..72 which ask first and then
// stream (ExpectedReply 94); plain 'r' delete.
const FamilyHandler& GasHandler();

// Device types 70, 71 and 72 download through the log query.
bool GasUsesLogQuery(std::uint16_t deviceType);

}  // namespace tarvin
